/*
 * Checks that text comparison and lower-casing ignore case in UTF-8 while leaving invalid bytes as
 * they are. A table of pairs feeds both the equality test and the ordering test, and a seeded
 * generator adds texts that mix letters with broken sequences. The folded text from LowerCase
 * serves as the yardstick: SameText and CompareText must give the result that comparing two folded
 * texts gives. The last test uses that order the way a sorted list does, for sorting and for
 * searching.
 */
#include "util/UnicodeCase.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quillery {
namespace {

// Reduces a comparison result to -1, 0 or 1, because CompareText and string::compare promise a
// sign and no particular size: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// One row of the table. Name labels a failure, and Same says whether A and B must count as equal
// in either order.
struct TPair {
    const char* Name;
    std::string A;
    std::string B;
    bool Same;
};

// Built on first use and shared by two tests. A row added here also joins the ordering test, which
// runs over triples of texts, so its time grows with the cube of their number.
const std::vector<TPair>& Pairs() {
    // Two rows split a literal after \xC3 because a hex escape takes in every hex digit that
    // follows: \xC3A would be one escape, too large for a char.
    static const std::vector<TPair> pairs = {
        {"ASCII letters", "Hello World", "hELLO wORLD", true},
        {"ASCII, other letter", "abc", "abd", false},
        {"ASCII, one longer", "abc", "ABCD", false},
        {"empty texts", "", "", true},
        {"punctuation is not folded", "[", "{", false},
        {"Latin-1 letters", "Jürgen", "JÜRGEN", true},
        {"Latin-1 in a phrase", "für Büro", "FÜR BÜRO", true},
        {"accent kept", "é", "e", false},
        {"y with diaeresis, capital outside Latin-1", "ÿ", "Ÿ", true},
        {"Greek with final sigma", "Σίσυφος", "ΣΊΣΥΦΟΣ", true},
        {"Cyrillic", "Москва, Ёлка", "МОСКВА, ёЛКА", true},
        {"Cyrillic, other letter", "Москва", "Масква", false},
        {"ohm sign folds to omega, three bytes to two", "\u2126", "ω", true},
        {"kelvin sign folds to k, three bytes to one", "\u212A", "k", true},
        {"sharp s is no double s in simple folding", "Straße", "STRASSE", false},
        {"capital sharp s", "ß", "\u1E9E", true},
        {"dotless i is no i", "ı", "I", false},
        {"dotted capital I is no i", "İ", "i", false},
        {"four-byte letters", "\U00010400", "\U00010428", true},
        {"single-byte code page: same bytes", "Caf\xE9", "CAF\xE9", true},
        {"single-byte code page: no folding above 127", "\xC4", "\xE4", false},
        {"letters after an invalid byte still fold", "\xC4X", "\xC4x", true},
        {"a lone lead byte is no letter", "\xC3", "\xC3\xA4", false},
        {"a truncated sequence before a letter",
         "\xC3"
         "A",
         "\xC3"
         "a",
         true},
        {"an overlong form is not its letter", "\xC1\x81", "a", false},
        {"encoded surrogates compare as bytes", "\xED\xA0\x80", "\xED\xA0\x81", false},
        {"encoded surrogates equal as bytes", "\xED\xA0\x80", "\xED\xA0\x80", true},
        {"valid capital against its invalid look-alike", "\xC3\x84", "\xC4", false},
    };
    return pairs;
}

TEST(UnicodeCase, PairsCompareEqualExactlyWhenTheyFoldAlike) {
    for (const TPair& pair : Pairs()) {
        SCOPED_TRACE(pair.Name);
        EXPECT_EQ(SameText(pair.A, pair.B), pair.Same);
        // Asked in both orders, since the two sides can differ in length or validity and a
        // comparison could treat them differently.
        EXPECT_EQ(SameText(pair.B, pair.A), pair.Same);
        EXPECT_EQ(CompareText(pair.A, pair.B) == 0, pair.Same);
        EXPECT_EQ(LowerCase(pair.A) == LowerCase(pair.B), pair.Same);
    }
}

TEST(UnicodeCase, FoldingKeepsWhatIsNoCapitalLetter) {
    EXPECT_EQ(LowerCase("ÄÖÜ ÀÉÎ ΑΒΓ АБВ Hello"), "äöü àéî αβγ абв hello");
    // Bytes that form no valid sequence come back unchanged, and the letters at either end still
    // fold: A to a and Z to z.
    EXPECT_EQ(LowerCase("A\xC4\xFF\xC3 \xC0\x80Z"), "a\xC4\xFF\xC3 \xC0\x80z");
    EXPECT_TRUE(ContainsText("Bürogebäude Nord", "GEBÄUDE"));
    EXPECT_FALSE(ContainsText("Bürogebäude", "GEBAUDE"));
}

TEST(UnicodeCase, FoldingIsIdempotentOverEveryCodePoint) {
    // Surrogates are no characters of their own, so folding must neither produce one nor turn one
    // into something else.
    const auto isSurrogate = [](char32_t code) { return code >= 0xD800 && code <= 0xDFFF; };
    std::size_t changed = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        const char32_t folded = FoldCodePoint(code);
        // The comparison adds 1 for a code point that folding changes and 0 otherwise.
        changed += folded != code;
        ASSERT_EQ(FoldCodePoint(folded), folded) << std::hex << static_cast<unsigned>(code);
        ASSERT_EQ(isSurrogate(folded), isSurrogate(code))
            << std::hex << static_cast<unsigned>(code);
    }
    // Unicode 15 has 1454 simple foldings (statuses C and S of its case-folding data).
    EXPECT_GE(changed, 1400u);
}

TEST(UnicodeCase, OrderIsAStrictWeakOrderAgreeingWithEquality) {
    // Mixes texts that fold alike from different byte lengths, such as the kelvin sign and k, with
    // lone and invalid bytes, where an order is most easily broken.
    std::vector<std::string> texts = {
        "",     "a",        "A",      "ab",   "aB",   "b",      "z",     "Z",
        "é",    "É",        "e",      "ÿ",    "Ÿ",    "ß",      "ss",    "\u1E9E",
        "k",    "K",        "\u212A", "ω",    "Ω",    "\u2126", "я",     "Я",
        "\xC3", "\xC3\xA4", "\xC4",   "\xE4", "\xFF", "a\xFF",  "A\xFF", "\xED\xA0\x80",
        "~"};
    for (const TPair& pair : Pairs()) {
        texts.push_back(pair.A);
        texts.push_back(pair.B);
    }
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            ASSERT_EQ(Sign(CompareText(a, b)), -Sign(CompareText(b, a))) << a << " " << b;
            ASSERT_EQ(CompareText(a, b) == 0, SameText(a, b)) << a << " " << b;
            // string::compare takes bytes as unsigned, so 0xC4 sorts after z whether or not char
            // is signed. CompareText has to agree.
            ASSERT_EQ(Sign(CompareText(a, b)), Sign(LowerCase(a).compare(LowerCase(b))))
                << a << " " << b;
            for (const std::string& c : texts) {
                // Tests transitivity, equality included. std::sort and the binary searches need
                // it, and without it a sorted list could hide entries it holds.
                if (CompareText(a, b) <= 0 && CompareText(b, c) <= 0) {
                    ASSERT_LE(CompareText(a, c), 0) << a << " " << b << " " << c;
                }
            }
        }
}

// Texts pieced together from letters, characters whose folded form is shorter or longer, and
// invalid bytes next to the characters they resemble: the comparison in place must agree with
// comparing the folded texts wherever the two texts part.
TEST(UnicodeCase, OrderAgreesWithTheFoldedTextsForMixedBytes) {
    const std::vector<std::string> pieces = {
        "a",        "A",    "k", "K",    "\u212A", "é", "É",      "\xC3",       "\xA4",      "\x80",
        "\xE2\x84", "\xAA", "ß", "\xFF", "Ω",      "ω", "\u2126", "\U00010400", "\U00010428"};
    // A fixed seed repeats the engine's sequence on each run. How the distributions map it is left
    // to the standard library, so another library may build other texts.
    std::mt19937 random(20031220);
    std::uniform_int_distribution<std::size_t> count(0, 6);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
        std::string text;
        // The count is drawn once, at the start of the loop. A draw of 0 leaves the text empty,
        // which is a wanted case.
        for (std::size_t n = count(random); n > 0; --n)
            text += pieces[piece(random)];
        texts.push_back(text);
    }
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            ASSERT_EQ(Sign(CompareText(a, b)), Sign(LowerCase(a).compare(LowerCase(b))))
                << a << " " << b;
            ASSERT_EQ(SameText(a, b), LowerCase(a) == LowerCase(b)) << a << " " << b;
        }
}

TEST(UnicodeCase, SortedListsAreFoundAgainIgnoringCase) {
    // The same order must serve sorting and searching, because lower_bound relies on the order the
    // list was sorted by.
    const auto less = [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    };
    // ÖL and öl are equivalent here, so their order after sorting is unspecified. The lookups
    // therefore compare with SameText and not by exact spelling.
    std::vector<std::string> names = {"Zürich", "apple", "Äpfel",  "Banana", "ÖL",
                                      "öl",     "Zebra", "éclair", "Eclair", "\xC4rger"};
    std::sort(names.begin(), names.end(), less);
    EXPECT_LT(CompareText("apple", "Banana"), 0);
    EXPECT_LT(CompareText("Zebra", "Äpfel"), 0) << "letters beyond ASCII follow z";
    for (const char* wanted : {"ZÜRICH", "äpfel", "ÉCLAIR", "\xC4RGER", "APPLE"}) {
        const auto at = std::lower_bound(names.begin(), names.end(), wanted, less);
        // Must come before the dereference below, as lower_bound returns the end when no name is
        // at or after the wanted one.
        ASSERT_NE(at, names.end()) << wanted;
        EXPECT_TRUE(SameText(*at, wanted)) << wanted;
    }
    // The single bytes C4 and E4 are not valid UTF-8 and do not fold to each other, so this
    // spelling is not found although its capital form is listed.
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "\xE4rger", less));
}

} // namespace
} // namespace quillery
