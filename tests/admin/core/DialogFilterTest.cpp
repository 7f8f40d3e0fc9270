/*
 * Checks that FileDialogFilters turns pairs of description and pattern, split by bars or line
 * breaks, into entries of the form "description (patterns)".
 */
#include "admin/core/DialogFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

TEST(DialogFilter, MakesOneDialogEntryPerPair) {
    struct TCase {
        const char* Filter;
        std::vector<std::string> Entries;
    };
    // Patterns already in the description are not repeated, and semicolons between them become
    // blanks. An empty description is replaced by the pattern; a description without a pattern
    // gives no entry.
    const TCase cases[] = {
        {"Text files (*.txt)|*.txt|All files (*.*)|*.*", {"Text files (*.txt)", "All files (*.*)"}},
        // As a language file keeps it.
        {"Textdateien (*.txt)\r\n*.txt\r\nAlle Dateien\n*.*",
         {"Textdateien (*.txt)", "Alle Dateien (*.*)"}},
        {"Web pages|*.htm;*.html", {"Web pages (*.htm *.html)"}},
        {"Web pages (*.htm; *.html)|*.htm; *.html", {"Web pages (*.htm *.html)"}},
        {"|*.txt", {"*.txt (*.txt)"}},
        {"No pattern|", {}},
        {"Only a description", {}},
        {"", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FileDialogFilters(c.Filter), c.Entries) << c.Filter;
}

} // namespace
} // namespace quillery
