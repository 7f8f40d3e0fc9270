#include "reports/sql/SqlQuote.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TEST(SqlQuote, WritesLiteralsAndChrTermsWithoutControlCharacters) {
    const struct {
        std::string Text;
        const char* Expected;
    } cases[] = {
        {"", "''"},
        {"plain", "'plain'"},
        {"O'Neil's", "'O''Neil''s'"},
        {"'", "''''"},
        {"''", "''''''"},
        {"'lead", "'''lead'"},
        {"one\r\ntwo", "'one' || CHR(13) || CHR(10) || 'two'"},
        {"\r\n", "CHR(13) || CHR(10)"},
        {"a\tb", "'a' || CHR(9) || 'b'"},
        {"\ttab", "CHR(9) || 'tab'"},
        {"end\x1f", "'end' || CHR(31)"},
        {"\x01'x", "CHR(1) || '''x'"},
        {"x\n'", "'x' || CHR(10) || ''''"},
        // A NUL is dropped wherever it stands; a text of NULs alone is the empty literal.
        {std::string("a\0b", 3), "'ab'"},
        {std::string("\0", 1), "''"},
        {std::string("\0\n", 2), "CHR(10)"},
        {std::string("a\n\0b", 4), "'a' || CHR(10) || 'b'"},
        // Bytes of UTF-8 sequences are no control characters and stay whole.
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "'Gr\xC3\xBC\xC3\x9F"
         "e'"},
        {"\xE2\x82\xAC\n\xE2\x82\xAC", "'\xE2\x82\xAC' || CHR(10) || '\xE2\x82\xAC'"},
        // Delete (127) is not among the written control characters.
        {"a\x7f", "'a\x7f'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlQuote(c.Text), c.Expected) << c.Text;
}

} // namespace
} // namespace quillery
