// The installation's key material for the stored SMTP credentials: a 128-bit modulus and a
// matching pair of RSA-style exponents, made once from the system's random source.
#pragma once

#include "database/mail/CredentialNumber.h"

#include <optional>

namespace quillery {

struct TCredentialKey {
    TUInt128 Modulus;
    TUInt128 EncodingExponent;
    TUInt128 DecodingExponent;

    bool operator==(const TCredentialKey&) const = default;
};

// Every 15-byte block with a length mark in its 16th byte (values below 2^124) stays below a
// usable modulus.
inline constexpr TUInt128 MinimumCredentialModulus{std::uint64_t{1} << 60, 0};

// A modulus of at least 2^124 and a pair of exponents under which decoding inverts encoding.
bool IsUsableCredentialKey(const TCredentialKey& key);
// The product of two random 64-bit primes (so at least 2^126) with the exponent 65537 and its
// inverse; none when the random source fails.
std::optional<TCredentialKey> GenerateCredentialKey();

} // namespace quillery
