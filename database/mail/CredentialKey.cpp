/*
 * Makes and checks the RSA-style key for the stored credentials. Generation draws two random
 * primes, multiplies them into the modulus and derives the decoding exponent from the fixed
 * encoding one. The check does not factor the modulus; it encodes and decodes sample blocks and
 * compares the results.
 */
#include "database/mail/CredentialKey.h"

#include "engine/platform/io/Random.h"

#include <array>
#include <cstdint>

namespace quillery {

namespace {

constexpr std::uint64_t EncodingExponent = 65537;
constexpr std::array<std::uint64_t, 12> PrimeBases{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};

// Miller-Rabin with the bases that decide every 64-bit number.
bool IsPrime(std::uint64_t n) {
    // Trial division settles the small primes and their multiples, including 0 and every even
    // number, so the steps below see an odd n.
    for (std::uint64_t base : PrimeBases) {
        if (n == base)
            return true;
        if (n % base == 0)
            return false;
    }
    if (n < 2)
        return false;
    std::uint64_t odd = n - 1;
    unsigned twos = 0;
    while ((odd & 1) == 0) {
        odd >>= 1;
        ++twos;
    }
    const TUInt128 modulus = n;
    const TUInt128 minusOne = n - 1;
    for (std::uint64_t base : PrimeBases) {
        TUInt128 x = PowMod(base, odd, modulus);
        if (x == TUInt128{1} || x == minusOne)
            continue;
        bool witness = true;
        // Squaring is repeated at most twos - 1 times; if n - 1 never appears, this base proves n
        // composite. For n = 41, n - 1 is 5 * 2^3, so odd is 5 and twos is 3.
        for (unsigned i = 1; i < twos && witness; ++i) {
            x = MulMod(x, x, modulus);
            witness = x != minusOne;
        }
        if (witness)
            return false;
    }
    return true;
}

// A prime with its top bit set, the first one at or above a random odd start.
std::optional<std::uint64_t> RandomPrime() {
    for (;;) {
        unsigned char bytes[8];
        if (!ReadSecureRandom(bytes, sizeof bytes))
            return std::nullopt;
        std::uint64_t candidate = FromLittleEndian(bytes, sizeof bytes).Low;
        candidate |= (std::uint64_t{1} << 63) | 1;
        // Adding 2 keeps the number odd. Past the largest 64-bit value it wraps to a small number,
        // which ends the loop and leads to a new random draw.
        for (; candidate >= (std::uint64_t{1} << 63); candidate += 2)
            if (IsPrime(candidate))
                return candidate;
    }
}

} // namespace

bool IsUsableCredentialKey(const TCredentialKey& key) {
    // The size check comes first: it keeps every probe below the modulus, without which decoding
    // could not give the probe back.
    if (key.Modulus < MinimumCredentialModulus || key.EncodingExponent == TUInt128{} ||
        key.DecodingExponent == TUInt128{})
        return false;
    // A mismatched pair shows on the smallest and largest blocks and on one in between.
    const TUInt128 probes[] = {
        2, {0x00FFFFFFFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu}, {0x0E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u}};
    for (const TUInt128& probe : probes) {
        const TUInt128 encoded = PowMod(probe, key.EncodingExponent, key.Modulus);
        if (PowMod(encoded, key.DecodingExponent, key.Modulus) != probe)
            return false;
    }
    return true;
}

std::optional<TCredentialKey> GenerateCredentialKey() {
    for (;;) {
        const std::optional<std::uint64_t> p = RandomPrime();
        const std::optional<std::uint64_t> q = RandomPrime();
        if (!p || !q)
            return std::nullopt;
        // The totient formula below holds only for two different primes.
        if (*p == *q)
            continue;
        const TUInt128 totient = Multiply(*p - 1, *q - 1);
        const std::optional<TUInt128> decoding = InverseMod(EncodingExponent, totient);
        // No inverse exists when 65537 divides p - 1 or q - 1; a new pair is drawn then.
        if (!decoding)
            continue;
        return TCredentialKey{Multiply(*p, *q), EncodingExponent, *decoding};
    }
}

} // namespace quillery
