// Unsigned 128-bit numbers in two 64-bit limbs, with the modular arithmetic the credential
// encoding and its key generation need.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillery {

struct TUInt128 {
    // Declared high limb first, so the defaulted comparison orders by value.
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    constexpr TUInt128() = default;
    constexpr TUInt128(std::uint64_t low) : Low(low) {}
    constexpr TUInt128(std::uint64_t high, std::uint64_t low) : High(high), Low(low) {}

    auto operator<=>(const TUInt128&) const = default;

    bool Bit(unsigned index) const;
    // The number of significant bits; 0 for zero.
    unsigned BitLength() const;
};

// Both wrap around at 2^128.
TUInt128 operator+(const TUInt128& a, const TUInt128& b);
TUInt128 operator-(const TUInt128& a, const TUInt128& b);

// The full product of two 64-bit numbers.
TUInt128 Multiply(std::uint64_t a, std::uint64_t b);
// Quotient and remainder; the divisor must not be zero.
void DivMod(const TUInt128& dividend, const TUInt128& divisor, TUInt128& quotient,
            TUInt128& remainder);
// a * b mod m and base^exponent mod m, for any m above zero.
TUInt128 MulMod(const TUInt128& a, const TUInt128& b, const TUInt128& m);
TUInt128 PowMod(const TUInt128& base, const TUInt128& exponent, const TUInt128& m);
// The x with a * x = 1 mod m, or none when a and m have a common factor.
std::optional<TUInt128> InverseMod(const TUInt128& a, const TUInt128& m);

// Little-endian bytes, first byte least significant; at most 16 are read.
TUInt128 FromLittleEndian(const unsigned char* bytes, std::size_t count);
void ToLittleEndian(const TUInt128& value, unsigned char (&bytes)[16]);

// 32 uppercase hexadecimal digits, most significant first.
std::string ToHex(const TUInt128& value);
// 1 to 32 hexadecimal digits of either case; none for anything else.
std::optional<TUInt128> FromHex(std::string_view text);

} // namespace quillery
