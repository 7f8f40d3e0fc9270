#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

using namespace std::string_literals;

TEST(StringUtilsTest, TrimsRemoveExactlyTheirSetAtTheirEnds) {
    struct TCase {
        std::string Text;
        std::string_view Characters;
        std::string Left, Right, Both;
    };
    const TCase cases[] = {
        {" \tname \t", BlanksAndTabs, "name \t", " \tname", "name"},
        // A carriage return is not in the set of blanks and tabs.
        {"\r name\r", BlanksAndTabs, "\r name\r", "\r name\r", "\r name\r"},
        {"\t name\r\n", BlanksAndLineBreaks, "name\r\n", "\t name", "name"},
        // NUL pads sysfs attributes; the vertical tab and form feed are C white space too.
        {"\0\v 8086\f\n\0"s, AsciiSpaceAndNul, "8086\f\n\0"s, "\0\v 8086"s, "8086"},
        {"\0 8086\n"s, AsciiSpace, "\0 8086\n"s, "\0 8086"s, "\0 8086"s},
        {"  ST380011A \0\0"s, BlanksAndNul, "ST380011A \0\0"s, "  ST380011A", "ST380011A"},
        // Characters inside the text stay.
        {" a \t b ", BlanksAndTabs, "a \t b ", " a \t b", "a \t b"},
        {" \t\r ", BlanksTabsAndReturns, "", "", ""},
        {"", BlanksTabsAndReturns, "", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text));
        EXPECT_EQ(TrimLeftOf(c.Text, c.Characters), c.Left);
        EXPECT_EQ(TrimRightOf(c.Text, c.Characters), c.Right);
        EXPECT_EQ(TrimOf(c.Text, c.Characters), c.Both);
    }
}

TEST(StringUtilsTest, ControlTrimTakesCodesBelow33AndWhiteSpaceStopsAt31) {
    const std::string padded = "\0\x1f\t value \x01\x1f \r\n"s;
    EXPECT_EQ(TrimControlsView(padded), "value");
    EXPECT_EQ(TrimControlsView(padded), TrimControls(padded));
    EXPECT_EQ(TrimControlsView(" \r\n"), "");
    // White space is cut from the right up to a code 31, which stays with what it ends.
    EXPECT_EQ(TrimRightWhiteSpace(padded), "\0\x1f\t value \x01\x1f"s);
    EXPECT_EQ(TrimRightWhiteSpace("line\r\n\0 \t"s), "line");
    EXPECT_EQ(TrimRightWhiteSpace(" \x1f"), " \x1f");
    EXPECT_EQ(TrimRightWhiteSpace(" \r\n"), "");
    EXPECT_EQ(TrimRightWhiteSpace(" kept at the start"), " kept at the start");
}

TEST(StringUtilsTest, AsciiCaseChangesOnlyAsciiLetters) {
    // "Größe" in UTF-8 and a byte of a single-byte code page: neither is touched.
    const std::string text = "ext4 Gr\xc3\xb6\xc3\x9f"
                             "e [\xc9]@`{~";
    EXPECT_EQ(UpperAscii(text), "EXT4 GR\xc3\xb6\xc3\x9f"
                                "E [\xc9]@`{~");
    EXPECT_EQ(FoldAscii(text), "ext4 gr\xc3\xb6\xc3\x9f"
                               "e [\xc9]@`{~");
    EXPECT_EQ(FoldAscii("AZaz@[`{"), "azaz@[`{");
    EXPECT_EQ(UpperAscii("AZaz@[`{"), "AZAZ@[`{");
    EXPECT_EQ(UpperAsciiChar('c'), 'C');
    EXPECT_EQ(FoldAsciiChar('\xc9'), '\xc9');

    EXPECT_TRUE(SameTextAscii("\\\\.\\PhysicalDrive", "\\\\.\\physicaldrive"));
    EXPECT_TRUE(SameTextAscii("", ""));
    EXPECT_FALSE(SameTextAscii("Gr\xc3\x96"
                               "SSE",
                               "gr\xc3\xb6sse"));
    EXPECT_FALSE(SameTextAscii("name", "names"));
    // "@" and "`" lie next to the letters but are no letters.
    EXPECT_FALSE(SameTextAscii("@", "`"));
}

} // namespace
} // namespace quillery
