/*
 * Tests the credential encoding from the bottom up: 128-bit arithmetic, the rules for a usable
 * key, then whole texts. A text is cut into blocks of 15 characters, masked with the computer name
 * if there is one, and each block becomes 32 hexadecimal digits under the key. Expected texts are
 * fixed in advance through FixedKey, so a change to the block layout, the mask or the arithmetic
 * shows up as a different string. Round trips and malformed inputs cover what the fixed texts do
 * not.
 */
#include "database/mail/Credentials.h"
#include "database/mail/CredentialKey.h"
#include "database/mail/CredentialNumber.h"
#include "database/mail/FixedCredentialKey.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>

namespace quillery {
namespace {

const TCredentialKey& FixedKey = test::FixedCredentialKey;

using Name = std::optional<std::string>;

TEST(CredentialNumber, ArithmeticMatchesArbitraryPrecision) {
    // The first number is the upper 64 bits, the second the lower.
    const TUInt128 a{0xFEDCBA9876543210u, 0x0123456789ABCDEFu};
    const TUInt128 b{0x0F1E2D3C4B5A6978u, 0x8796A5B4C3D2E1F0u};
    // This is 2^128 - 59, so even adding two reduced values can overflow 128 bits.
    const TUInt128 m{0xFFFFFFFFFFFFFFFFu, 0xFFFFFFFFFFFFFFC5u};
    EXPECT_EQ(ToHex(MulMod(a, b, m)), "2DC6815E5D7EC227DF64C8092825003D");
    EXPECT_EQ(ToHex(PowMod(a, b, m)), "3004F520087DAB3BA169F8C1BBEE81C0");
    EXPECT_EQ(ToHex(*InverseMod(b, m)), "F422FEDBDD012422FEDBDD012422FEA4");
    // A modulus above 2^127: doubling overflows 128 bits on the way.
    EXPECT_EQ(ToHex(MulMod(a, b, TUInt128{std::uint64_t{1} << 63, 1})),
              "17AEF977280C236DD5FAECAB368EB3A9");
    TUInt128 quotient;
    TUInt128 remainder;
    DivMod(a, 0x1234567, quotient, remainder);
    EXPECT_EQ(quotient, *FromHex("E0000069E000320AF117A72BF4"));
    EXPECT_EQ(remainder, TUInt128{0x345AC3});
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, the largest product two 64-bit factors can give, with
    // carries through both halves.
    EXPECT_EQ(ToHex(Multiply(~std::uint64_t{0}, ~std::uint64_t{0})),
              "FFFFFFFFFFFFFFFE0000000000000001");
    // 6 and 9 share the factor 3, so no inverse exists and the result must be empty.
    EXPECT_FALSE(InverseMod(6, 9));
}

TEST(CredentialNumber, HexAndBytes) {
    EXPECT_EQ(FromHex("ff"), TUInt128{255});
    EXPECT_FALSE(FromHex(""));
    EXPECT_FALSE(FromHex("12G4"));
    // 33 digits need more than 128 bits and are refused, not truncated.
    EXPECT_FALSE(FromHex(std::string(33, '1')));
    const unsigned char bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const TUInt128 value = FromLittleEndian(bytes, 16);
    // The first byte is the least significant, while hexadecimal text starts with the most
    // significant; so the last byte, 16, leads as "10".
    EXPECT_EQ(ToHex(value), "100F0E0D0C0B0A090807060504030201");
    unsigned char back[16];
    ToLittleEndian(value, back);
    EXPECT_EQ(std::string(back, back + 16), std::string(bytes, bytes + 16));
}

// A usable key needs exponents that undo each other and a modulus with room above a block. The
// last case has the modulus 2^120 + 1, barely past the 120 bits that 15 characters fill.
TEST(CredentialKey, FixedKeyIsUsableAndAMismatchedPairIsNot) {
    EXPECT_TRUE(IsUsableCredentialKey(FixedKey));
    TCredentialKey mismatched = FixedKey;
    mismatched.DecodingExponent = mismatched.DecodingExponent + 2;
    EXPECT_FALSE(IsUsableCredentialKey(mismatched));
    // Room for the length mark above every block is required.
    EXPECT_FALSE(IsUsableCredentialKey({TUInt128{std::uint64_t{1} << 56, 1}, 3, 5}));
}

TEST(CredentialKey, GeneratedKeysAreLargeAndDistinct) {
    const std::optional<TCredentialKey> first = GenerateCredentialKey();
    const std::optional<TCredentialKey> second = GenerateCredentialKey();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(IsUsableCredentialKey(*first));
    // This bound is 2^126, the smallest product of two 64-bit factors that both have their top bit
    // set.
    EXPECT_GE(first->Modulus, (TUInt128{std::uint64_t{1} << 62, 0}));
    EXPECT_NE(first->Modulus, second->Modulus);
}

// One known text with its encoding. A ComputerName of nullopt means that no mask is applied, and
// Case becomes part of the test's name, so it must be unique and made of letters and digits.
struct TVector {
    const char* Case;
    std::string Text;
    Name ComputerName;
    std::string Encoded;
};

class CredentialVectors : public ::testing::TestWithParam<TVector> {};

// Checks both directions against the fixed text; a round trip alone would miss a change that
// encoding and decoding share.
TEST_P(CredentialVectors, EncodesAsComputedAndDecodesBack) {
    const TVector& v = GetParam();
    EXPECT_EQ(EncodeCredential(v.Text, FixedKey, v.ComputerName), v.Encoded);
    EXPECT_EQ(DecodeCredential(v.Encoded, FixedKey, v.ComputerName), v.Text);
}

// Blocks are encoded independently: the two unmasked alphabet texts share their first 15
// characters and therefore their first 32 digits. Texts containing a NUL are built with an
// explicit length, because a plain literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Texts, CredentialVectors,
    ::testing::Values(
        TVector{"Short", "secret", "PC1", "CA2AB8EF03F8DD311482E052B7691B45"},
        TVector{"Empty", "", "PC1", ""},
        TVector{"FifteenCharactersOneBlock", "abcdefghijklmno", "WORKSTATION-07",
                "8F9F4ED3FAE838ADE71FA70BC97C014A"},
        TVector{"SixteenCharactersTwoBlocksUnmasked", "abcdefghijklmnop", std::nullopt,
                "C340546ECC0F124C21D4A024D359EA74E11B1F9B4341D86B4365BC3BD4F3E7B4"},
        TVector{"Base64Password", "cGFzc3dvcmQ=", "OFFICE", "55310F9B5E01F2CDD37825217E37400B"},
        // The masked text ends in zero bytes: the last block carries the padding count + 1.
        TVector{"EndsInTheNamesBytes", "PC", "PC1", "22B5A74CCB20BD0C4C704E73E7655700"},
        TVector{"EqualToTheName", "xPC", "xPC1", "08D51162F8E4BF4D796DE215DB428106"},
        TVector{"NulBeyondTheMask", std::string("AB\0", 3), std::nullopt,
                "EFBB2512E440C546736F4BF3A23065B3"},
        TVector{"NulEndingAFullSecondBlock", std::string("abcdefghijklmnopqrstuvwxyz0123\0", 31),
                std::nullopt,
                "C340546ECC0F124C21D4A024D359EA74924FFB647F8F18B06614898E4A30F6FF"
                "71BFD03E1A610A3C9B8ED0C09BC3CAC7"}),
    [](const auto& info) { return std::string(info.param.Case); });

// Adding 14 before dividing by 15 rounds up: 15 characters give 29 / 15 = 1 block and 32 digits,
// 16 give 30 / 15 = 2 blocks and 64 digits.
TEST(Credential, SizesFollowTheBlocks) {
    for (const std::size_t length : {1u, 14u, 15u, 16u, 30u, 31u})
        EXPECT_EQ(EncodeCredential(std::string(length, 'u'), FixedKey, "HOST").size(),
                  (length + 14) / 15 * 32)
            << length;
}

TEST(Credential, MaskUsesAtMostFifteenCharactersOfTheName) {
    const std::string text(20, 'q');
    // The names differ only in having a sixteenth character, which must not matter. The pair after
    // it differs in the fifteenth, which must.
    EXPECT_EQ(EncodeCredential(text, FixedKey, "ABCDEFGHIJKLMNOP"),
              EncodeCredential(text, FixedKey, "ABCDEFGHIJKLMNO"));
    EXPECT_NE(EncodeCredential(text, FixedKey, "ABCDEFGHIJKLMNO"),
              EncodeCredential(text, FixedKey, "ABCDEFGHIJKLMNX"));
}

TEST(Credential, ReadableOnlyOnTheSameComputer) {
    const std::string stored = EncodeCredential("operator", FixedKey, "PC1");
    EXPECT_NE(DecodeCredential(stored, FixedKey, "PC2"), "operator");
    EXPECT_EQ(DecodeCredential(stored, FixedKey, "PC1"), "operator");
}

TEST(Credential, RoundTripsArbitraryBytes) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(20240607);
    // No name, an empty one, one shorter than a block and one of 17 characters, longer than the
    // mask uses.
    const Name names[] = {std::nullopt, "", "PC1", "ACCOUNTING-SRV-01"};
    // Every length up to three blocks, with the text's end made of random bytes, of bytes equal
    // to the name's (masked to zero) or of zero bytes.
    for (const Name& name : names)
        for (std::size_t length = 0; length <= 31; ++length) {
            const unsigned ending = length % 3;
            std::string text(length, '\0');
            for (std::size_t i = 0; i < length; ++i) {
                // Marks the last four characters. Written as a sum because length - 4 would wrap
                // around for shorter texts.
                const bool tail = i + 4 >= length;
                // With the name "PC1" and length 4, ending is 1 and the whole text is tail, so it
                // becomes "PC1" and a zero byte. Without a name, ending 1 gives zero bytes just as
                // ending 2 does.
                text[i] = !tail || ending == 0                      ? static_cast<char>(random())
                          : ending == 1 && name && i < name->size() ? (*name)[i]
                                                                    : '\0';
            }
            EXPECT_EQ(DecodeCredential(EncodeCredential(text, FixedKey, name), FixedKey, name),
                      text)
                << length << " " << name.value_or("(none)");
        }
}

TEST(Credential, DecodingHexCases) {
    const std::string stored = EncodeCredential("secret", FixedKey, "PC1");
    std::string lower = stored;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(DecodeCredential(lower, FixedKey, "PC1"), "secret");
    // A single hexadecimal digit after the last full block is ignored, but a character that is not
    // hexadecimal spoils the whole text, as the next line shows.
    EXPECT_EQ(DecodeCredential(stored + "A", FixedKey, "PC1"), "secret");
    EXPECT_EQ(DecodeCredential(stored + "Z", FixedKey, "PC1"), "");
    // 30 digits are less than one block, so nothing can be decoded.
    EXPECT_EQ(DecodeCredential(stored.substr(0, 30), FixedKey, "PC1"), "");
    EXPECT_EQ(DecodeCredential("plain password", FixedKey, "PC1"), "");
    // The length is right, but the first character is no hexadecimal digit.
    EXPECT_EQ(DecodeCredential("secret" + stored.substr(6), FixedKey, "PC1"), "");
    // A block at or above the modulus is nothing the key can have written.
    EXPECT_EQ(DecodeCredential(std::string(32, 'F'), FixedKey, "PC1"), "");
}

} // namespace
} // namespace quillery
