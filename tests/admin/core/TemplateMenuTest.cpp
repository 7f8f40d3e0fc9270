/*
 * Checks which template files turn into menu items and in what order. The rules are tried first on
 * plain lists of names, then on a scratch folder read from disk. Both ways end in Captions, which
 * turns the items into strings that can be compared.
 */
#include "admin/core/TemplateMenu.h"

#include "admin/core/ImageCatalogue.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillery {
namespace {

// Joins caption, file name and image index, so one comparison covers the order and the three
// fields, as in "&Alpha...|Alpha.htm|64".
std::vector<std::string> Captions(const std::vector<TTemplateItem>& items) {
    std::vector<std::string> captions;
    for (const TTemplateItem& item : items)
        captions.push_back(item.Caption + "|" + item.FileName + "|" +
                           std::to_string(item.ImageIndex));
    return captions;
}

TEST(TemplateMenu, WebTemplatesComeFirstThenWordTemplatesEachSortedIgnoringCase) {
    // Reserved names must match whole: computers.htm is left out, but Computer.htm stays, and so
    // does Report.dot because its extension differs.
    const struct {
        const char* What;
        std::vector<std::string> Files;
        std::vector<std::string> Expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"reserved names in any case",
         {"Report.htm", "LIST.HTM", "events.htm", "Index.htm", "computers.htm", "Vorlen.htm",
          "SQL.sql"},
         {}},
        {"htm before dot, sorted ignoring case",
         {"zeta.dot", "beta.HTM", "Alpha.htm", "Computer.htm", "alpha.dot"},
         {"&Alpha...|Alpha.htm|64", "&beta...|beta.HTM|64", "&Computer...|Computer.htm|64",
          "&alpha...|alpha.dot|63", "&zeta...|zeta.dot|63"}},
        {"flat ODF forms between htm and dot, in any letter case",
         {"b.dot", "Sheet.FODT", "a.fodt", "Page.htm", "x.odt"},
         {"&Page...|Page.htm|64", "&a...|a.fodt|63", "&Sheet...|Sheet.FODT|63", "&b...|b.dot|63"}},
        {"other extensions and bare extensions",
         {"notes.txt", "page.html", ".htm", "a.htm.bak", "b.Dot"},
         {"&b...|b.Dot|63"}},
        {"a reserved name with another extension stays",
         {"Report.dot"},
         {"&Report...|Report.dot|63"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Captions(ComputerReportTemplates(c.Files)), c.Expected) << c.What;
}

TEST(TemplateMenu, AFolderListsItsFilesOnlyAndAMissingFolderNothing) {
    const test_support::TScratchFolder folder;
    folder.Write("Templates/Computer.htm", "<html/>");
    folder.Write("Templates/Letter.dot", "x");
    folder.Write("Templates/Report.htm", "<html/>");
    // A folder with a template's name must not become an item, so the extension alone cannot
    // decide.
    std::filesystem::create_directories(folder / "Templates/Folder.htm");
    EXPECT_EQ(
        Captions(ListComputerReportTemplates((folder / "Templates").string())),
        (std::vector<std::string>{"&Computer...|Computer.htm|64", "&Letter...|Letter.dot|63"}));
    EXPECT_TRUE(ListComputerReportTemplates((folder / "Missing").string()).empty());
}

} // namespace
} // namespace quillery
