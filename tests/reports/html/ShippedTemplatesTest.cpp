/*
 * Runs the report generators on the delivered templates instead of small fixtures. Each test gets
 * a program home with a fresh copy of the Templates folder, two computers and a recorder for
 * messages. Finished pages go through ExpectFinishedPage for the common rules, then the tests look
 * for the exact rows they expect.
 */
#include "ReportRecords.h"
#include "reports/html/ListReport.h"
#include "reports/html/MiscReport.h"
#include "reports/templates/ParseTemplate.h"
#include "reports/templates/TemplateFile.h"
#include "support/Fixtures.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::TReportRecords;

// The program folder with the templates as they are delivered.
class ShippedTemplates : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so Home already has its folder when the
    // templates are copied into it.
    ShippedTemplates() {
        fs::copy(test_support::SourcePath("Templates"), Home.Path() / "Templates",
                 fs::copy_options::recursive);
    }

    test_support::TProgramHome Home;
    test_support::TScriptedInteraction User;
    TReportRecords Records{
        {"pc-1", "ann", "Debian GNU/Linux 12", {"Editor", "Mail"}, {{"Monitor", {"Wide"}}}},
        {"pc-2", "bob", "Debian GNU/Linux 12", {"editor"}, {{"Monitor", {"Wide", "Small"}}}},
    };
};

// What every delivered page keeps to: HTML5 in UTF-8, no script, nothing fetched from
// elsewhere, and no marker or token left once filled.
void ExpectFinishedPage(const std::string& page, const char* what) {
    // Position 0 limits the search to the start, so even a blank line before the doctype fails.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << what;
    EXPECT_NE(page.find("charset=UTF-8"), std::string::npos) << what;
    for (const char* banned : {"<script", "http:", "https:", "src=", "@import", "url("})
        EXPECT_EQ(page.find(banned), std::string::npos) << what << ": " << banned;
    // Only capitals and underscores between the comment signs count as a marker, so an ordinary
    // comment with spaces or small letters is allowed.
    EXPECT_FALSE(std::regex_search(page, std::regex("<!--[A-Z_]+-->"))) << what;
    EXPECT_FALSE(std::regex_search(page, std::regex("%[A-Z_]+%"))) << what;
}

TEST_F(ShippedTemplates, ReportFillsEveryTokenAndListsTheOwners) {
    const std::optional<std::string> report = GenerateSoftwareReport(Records.Set(), true, false);
    ASSERT_TRUE(report);
    ExpectFinishedPage(*report, "Report.htm");
    EXPECT_NE(report->find("<title>Software Owners</title>"), std::string::npos);
    // Editor and editor fall into one group named after pc-1's spelling, with a count of 2 and
    // both owners.
    EXPECT_NE(report->find("<tr><td>Editor<div class=\"owners\"><span>pc-1</span><span>pc-2"
                           "</span></div></td><td class=\"count\">2</td></tr>"),
              std::string::npos);
    // Without owners the owners' box stays empty, which the style sheet hides.
    const std::optional<std::string> total = GenerateSoftwareReport(Records.Set(), false, false);
    ASSERT_TRUE(total);
    EXPECT_NE(total->find("<div class=\"owners\"></div>"), std::string::npos);
    // The total counts entries: two system names, Editor, Mail and editor make 5, although there
    // are only three groups.
    EXPECT_NE(total->find("<td class=\"count\">5</td></tr></tfoot>"), std::string::npos);
}

TEST_F(ShippedTemplates, ListFillsARowPerComputer) {
    const std::optional<std::string> list =
        GenerateMiscReport(Records.Set(), mrUserName, "User Name");
    ASSERT_TRUE(list);
    ExpectFinishedPage(*list, "List.htm");
    EXPECT_NE(list->find("<th>User Name</th>"), std::string::npos);
    EXPECT_NE(list->find("<tr><td class=\"computer\">pc-2</td><td>bob</td></tr>"),
              std::string::npos);
}

TEST_F(ShippedTemplates, IndexAndComputersCarryTheirTokensAndMarkers) {
    // The index is checked as loaded, with no report data filled in, so it must have no open
    // tokens at that point.
    const std::optional<std::string> index = LoadTemplate("Templates\\Index.htm");
    ASSERT_TRUE(index);
    ExpectFinishedPage(*index, "Index.htm");
    EXPECT_NE(index->find("href=\"Computers.htm\""), std::string::npos);

    const std::optional<TParsedTemplate> computers = ParseTemplate("Templates\\Computers.htm");
    ASSERT_TRUE(computers);
    EXPECT_NE(computers->ItemHead.find("%DEPARTMENT%"), std::string::npos);
    EXPECT_NE(computers->Subitem.find("<a href=\"%COMPUTER%.htm\">%COMPUTER%</a>"),
              std::string::npos);
    // Only the header and footer are joined, because the item parts still carry %DEPARTMENT% and
    // %COMPUTER% and would fail the token check.
    ExpectFinishedPage(computers->Header + computers->Footer, "Computers.htm");
    // Loading and parsing both templates must not have shown the user anything.
    EXPECT_TRUE(User.Calls().empty());
}

} // namespace
} // namespace quillery
