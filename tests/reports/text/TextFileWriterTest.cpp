/*
 * Checks the single-file text export from one line up to the whole report. AppendTextLine is
 * tested on its own for indent, padding and dropped lines; the complete text is compared with a
 * golden file; and the last test sets a history filter on the row source to see what disappears
 * from the report.
 */
#include "reports/text/TextFileWriter.h"

#include "database/history/HistorySettings.h"
#include "localization/Localization.h"
#include "reports/ExportInventory.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TEST(TextFileLine, PadsCaptionsWithoutCuttingThemAndDropsEmptyValues) {
    struct TCase {
        int Level;
        const char* Caption;
        const char* Value;
        const char* Line;
    };
    // Each level indents by two blanks. The caption with its colon is padded to 23 characters at
    // level 0 and to 11 at levels 1 and 2, so "Computer:" gets 14 blanks. A longer caption pushes
    // its value to the right. Padding counts characters: "Größe:" is six, though longer in UTF-8.
    // A line without a caption has neither colon nor padding.
    const TCase cases[] = {
        {0, "Computer", "pc-1", "Computer:              pc-1\r\n"},
        {0, "A caption of 22 chars", "x", "A caption of 22 chars: x\r\n"},
        {0, "A caption of 23 chars!", "x", "A caption of 23 chars!:x\r\n"},
        {0, "A caption longer than the column", "x", "A caption longer than the column:x\r\n"},
        {2, "Version", "2.1", "    Version:   2.1\r\n"},
        {2, "Home page!", "h", "    Home page!:h\r\n"},
        {1, "Größe", "1", "  Größe:     1\r\n"},
        {4, "", "a line", "        a line\r\n"},
        {0, "", "History", "History\r\n"},
        {0, "Computer", "", ""},
        {3, "", "", ""},
    };
    for (const TCase& c : cases) {
        // Text already there shows that lines are appended, and that an empty value adds nothing,
        // not even a line end.
        std::string text = "before\r\n";
        AppendTextLine(text, c.Level, c.Caption, c.Value);
        EXPECT_EQ(text, std::string("before\r\n") + c.Line) << c.Caption << " / " << c.Value;
    }
}

class TextFileFixture : public ::testing::Test, protected test_support::TExportInventory {
protected:
    void SetUp() override { InitLocalization(); }
};

TEST_F(TextFileFixture, WritesTheWholeInventoryAsTheGoldenFile) {
    EXPECT_TRUE(
        test_support::MatchesGolden(InventoryTextFileText(Source()), "reports/text/Export.txt"));
}

TEST_F(TextFileFixture, HistoryFilterLeavesOutWhatItHides) {
    THistorySettings settings;
    settings.Filters.Windows = false;
    TSqlRowSource source = Source();
    // The source keeps a pointer to settings, so the changes made further down apply to the second
    // text without setting it again.
    source.HistoryFilter = &settings;
    std::string text = InventoryTextFileText(source);
    EXPECT_EQ(text.find("Windows 2000"), std::string::npos);
    // The hardware entry is still there, so hiding Windows events does not hide the rest.
    EXPECT_NE(text.find("    + Wide\r\n"), std::string::npos);
    // A group with nothing displayable loses its time line too.
    settings.Filters.Software = false;
    // Hides this one device by name while other hardware events stay visible.
    settings.Filters.HWExceptions.Add("Wide");
    text = InventoryTextFileText(source);
    const std::size_t history = text.find("\r\nHistory\r\n");
    ASSERT_NE(history, std::string::npos);
    // The heading remains, and the next section follows it directly with no time line between
    // them.
    const std::string empty = "\r\nHistory\r\n\r\nAdditional\r\n";
    EXPECT_EQ(text.substr(history, empty.size()), empty);
}

} // namespace
} // namespace quillery
