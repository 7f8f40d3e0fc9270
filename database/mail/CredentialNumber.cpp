/*
 * Does 128-bit arithmetic on pairs of 64-bit limbs, from single carries up to modular powers and
 * inverses. DivMod supplies the reduction the modular functions start from. MulMod doubles and
 * adds, so no product wider than 128 bits is formed, and PowMod squares and multiplies through it.
 * No state is kept between calls.
 */
#include "database/mail/CredentialNumber.h"

#include "util/StringUtils.h"

namespace quillery {

namespace {

// The top bit falls out unnoticed, so DivMod reads bit 127 before calling this.
TUInt128 ShiftedLeft(const TUInt128& value) {
    return {(value.High << 1) | (value.Low >> 63), value.Low << 1};
}

// x + y mod m for x, y below m; a carry out of 128 bits still means the sum is at least m.
TUInt128 AddMod(const TUInt128& x, const TUInt128& y, const TUInt128& m) {
    const TUInt128 sum = x + y;
    // After a wrapped sum the subtraction wraps back: for m = 2^128 - 1 and x = y = m - 1 the sum
    // is 2^128 - 4, and taking m away leaves m - 2.
    return (sum < x || sum >= m) ? sum - m : sum;
}

TUInt128 SubMod(const TUInt128& x, const TUInt128& y, const TUInt128& m) {
    // Needs x and y below m. For 2 - 5 mod 7 the difference wraps to 2^128 - 3, and adding 7 wraps
    // it back to 4.
    return x >= y ? x - y : x - y + m;
}

TUInt128 Reduced(const TUInt128& value, const TUInt128& m) {
    if (value < m)
        return value;
    TUInt128 quotient;
    TUInt128 remainder;
    DivMod(value, m, quotient, remainder);
    return remainder;
}

} // namespace

bool TUInt128::Bit(unsigned index) const {
    // The index must be below 128, since a shift by 64 or more is undefined.
    return index < 64 ? ((Low >> index) & 1) != 0 : ((High >> (index - 64)) & 1) != 0;
}

unsigned TUInt128::BitLength() const {
    unsigned length = 128;
    while (length > 0 && !Bit(length - 1))
        --length;
    return length;
}

TUInt128 operator+(const TUInt128& a, const TUInt128& b) {
    const std::uint64_t low = a.Low + b.Low;
    // An unsigned sum smaller than one of its operands has wrapped, which is the carry into the
    // high limb.
    return {a.High + b.High + (low < a.Low ? 1 : 0), low};
}

TUInt128 operator-(const TUInt128& a, const TUInt128& b) {
    return {a.High - b.High - (a.Low < b.Low ? 1 : 0), a.Low - b.Low};
}

TUInt128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFFu;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    // Three values below 2^32 cannot overflow 64 bits; what exceeds 32 bits here is carried into
    // the high limb.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

void DivMod(const TUInt128& dividend, const TUInt128& divisor, TUInt128& quotient,
            TUInt128& remainder) {
    // Cleared before the dividend is read, so neither output may be the same object as an input.
    quotient = {};
    remainder = {};
    for (unsigned i = dividend.BitLength(); i-- > 0;) {
        // A bit shifted out of the remainder means it is already above any divisor.
        const bool overflow = remainder.Bit(127);
        remainder = ShiftedLeft(remainder);
        if (dividend.Bit(i))
            remainder.Low |= 1;
        // The remainder was below the divisor before the shift, so one subtraction is enough;
        // after an overflow it wraps to the right value.
        if (overflow || remainder >= divisor) {
            remainder = remainder - divisor;
            if (i < 64)
                quotient.Low |= std::uint64_t{1} << i;
            else
                quotient.High |= std::uint64_t{1} << (i - 64);
        }
    }
}

// Only a is reduced, as b is just read bit by bit from the top. For 5 * 6 mod 7 the bits 110 take
// the result through 5, 1 and 2.
TUInt128 MulMod(const TUInt128& a, const TUInt128& b, const TUInt128& m) {
    const TUInt128 factor = Reduced(a, m);
    TUInt128 result;
    for (unsigned i = b.BitLength(); i-- > 0;) {
        result = AddMod(result, result, m);
        if (b.Bit(i))
            result = AddMod(result, factor, m);
    }
    return result;
}

TUInt128 PowMod(const TUInt128& base, const TUInt128& exponent, const TUInt128& m) {
    const TUInt128 reduced = Reduced(base, m);
    // Reducing 1 matters for m = 1, where even an exponent of zero must give 0.
    TUInt128 result = Reduced(1, m);
    for (unsigned i = exponent.BitLength(); i-- > 0;) {
        result = MulMod(result, result, m);
        if (exponent.Bit(i))
            result = MulMod(result, reduced, m);
    }
    return result;
}

std::optional<TUInt128> InverseMod(const TUInt128& a, const TUInt128& m) {
    // Extended Euclid with the coefficients kept modulo m, where subtraction cannot go negative.
    TUInt128 r = m;
    TUInt128 nextR = Reduced(a, m);
    TUInt128 t = 0;
    TUInt128 nextT = Reduced(1, m);
    // Each round keeps a * t = r and a * nextT = nextR modulo m. For a = 3 and m = 7, r goes 7, 3,
    // 1 while t goes 0, 1, 5, and 3 * 5 = 15 is 1 mod 7.
    while (nextR != TUInt128{}) {
        TUInt128 quotient;
        TUInt128 remainder;
        DivMod(r, nextR, quotient, remainder);
        const TUInt128 newT = SubMod(t, MulMod(quotient, nextT, m), m);
        t = nextT;
        nextT = newT;
        r = nextR;
        nextR = remainder;
    }
    // What is left in r is the greatest common divisor.
    if (r != TUInt128{1})
        return std::nullopt;
    return t;
}

TUInt128 FromLittleEndian(const unsigned char* bytes, std::size_t count) {
    TUInt128 value;
    for (std::size_t i = 0; i < count && i < 16; ++i) {
        if (i < 8)
            value.Low |= std::uint64_t{bytes[i]} << (8 * i);
        else
            value.High |= std::uint64_t{bytes[i]} << (8 * (i - 8));
    }
    return value;
}

void ToLittleEndian(const TUInt128& value, unsigned char (&bytes)[16]) {
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(value.Low >> (8 * i));
        bytes[i + 8] = static_cast<unsigned char>(value.High >> (8 * i));
    }
}

std::string ToHex(const TUInt128& value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text(32, '0');
    for (unsigned i = 0; i < 32; ++i) {
        const std::uint64_t limb = i < 16 ? value.High : value.Low;
        // The shift runs from 60 down to 0 within each limb, so digit 16 starts again at the top
        // of Low.
        text[i] = Digits[(limb >> (4 * (15 - i % 16))) & 0xF];
    }
    return text;
}

std::optional<TUInt128> FromHex(std::string_view text) {
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    TUInt128 value;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // The four bits leaving Low enter High; the limit of 32 digits keeps anything from being
        // lost at the top.
        value = {(value.High << 4) | (value.Low >> 60),
                 (value.Low << 4) | static_cast<std::uint64_t>(digit)};
    }
    return value;
}

} // namespace quillery
