/*
 * Checks list reports at three stages: filling a parsed template from hand-made entries, drawing
 * entries from computer records, and generating whole pages from a template on disk.
 * HardwareEntries and SoftwareEntries turn records into entries, which rendering then groups by
 * name. The list of undesirable software sits in settings the tests share, so a test that changes
 * it first saves it and later puts it back.
 */
#include "reports/html/ListReport.h"

#include "ReportRecords.h"
#include "database/history/HistorySettings.h"
#include "support/Golden.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

using test_support::TRecordEntry;
using test_support::TReportRecords;

// Every token in every part, so that what each part fills shows.
const TParsedTemplate Compact = {"[%REPORT_NAME%|%TOTAL%|%NAME%]", "[%TOTAL%|%DATE%|%COUNT%]",
                                 "{%NAME%:%COUNT%", "(%HOST_NAME%/%NAME%)", "}"};

// The fixed name R and date D keep the text repeatable; withOwners decides whether the
// round-bracket part is written for each host.
std::string Render(const std::vector<TListEntry>& entries, bool withOwners) {
    return RenderListReport(Compact, entries, withOwners, "R", "D");
}

// Groups are sorted by name ignoring case, while totals count entries, not groups. In the second
// case three entries make two groups: Editor moves ahead of office, office counts 2 with its hosts
// reordered to a, b, and both totals say 3. A token that a part does not fill stays as written,
// such as %NAME% in the header.
TEST(ListReport, GroupsEqualNamesIgnoringCaseAndCountsEveryEntry) {
    const struct {
        const char* What;
        std::vector<TListEntry> Entries;
        bool WithOwners;
        const char* Expected;
    } cases[] = {
        {"empty set", {}, true, "[R|0|%NAME%][0|D|%COUNT%]"},
        {"names differing only in case: one group named after its first entry",
         {{"office", "b"}, {"Office", "a"}, {"Editor", "c"}},
         true,
         "[R|3|%NAME%]{Editor:1(c/Editor)}{office:2(a/office)(b/office)}[3|D|%COUNT%]"},
        {"the first entry in list order names the group",
         {{"OFFICE", "b"}, {"office", "a"}},
         false,
         "[R|2|%NAME%]{OFFICE:2}[2|D|%COUNT%]"},
        {"a computer with the item twice is listed twice",
         {{"Disk", "pc"}, {"Disk", "pc"}},
         true,
         "[R|2|%NAME%]{Disk:2(pc/Disk)(pc/Disk)}[2|D|%COUNT%]"},
        {"hosts sorted ignoring case, stable",
         {{"x", "beta"}, {"x", "Alpha"}, {"x", "alpha"}, {"x", "BETA"}},
         true,
         "[R|4|%NAME%]{x:4(Alpha/x)(alpha/x)(beta/x)(BETA/x)}[4|D|%COUNT%]"},
        {"non-ASCII letters fold too",
         {{"\xC3\x84rger", "h"}, {"\xC3\xA4rger", "g"}, {"Zebra", "z"}},
         false,
         "[R|3|%NAME%]{Zebra:1}{\xC3\x84rger:2}[3|D|%COUNT%]"},
        {"values quoted and never filled again",
         {{"<b>%COUNT%</b>", "%NAME%&"}},
         true,
         "[R|1|%NAME%]{&lt;b&gt;%COUNT%&lt;/b&gt;:1(%NAME%&amp;/&lt;b&gt;%COUNT%&lt;/b&gt;)}"
         "[1|D|%COUNT%]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.Entries, c.WithOwners), c.Expected) << c.What;
}

TEST(ListReport, EntriesComeFromTheClassOrFromWindowsAndTheSoftware) {
    TReportRecords records{
        {"pc1", "ann", "Linux", {"Editor", "Game"}, {{"Monitor", {"M1", "M1"}}, {"Net", {"N"}}}},
        {"pc2", "bob", "", {"editor"}, {{"Monitor", {"M2"}}}},
    };
    auto names = [](const std::vector<TListEntry>& entries) {
        std::string text;
        for (const TListEntry& entry : entries)
            text += std::string(entry.Name) + "@" + std::string(entry.HostName) + " ";
        return text;
    };
    EXPECT_EQ(names(HardwareEntries(records.Set(), records.Class("Monitor"))),
              "M1@pc1 M1@pc1 M2@pc2 ");
    // Asking for Battery adds the class here, but no record has a group for it, so the list is
    // empty.
    EXPECT_EQ(names(HardwareEntries(records.Set(), records.Class("Battery"))), "");
    // The operating system name goes ahead of each computer's software; pc2 has an empty one and
    // gives only editor.
    EXPECT_EQ(names(SoftwareEntries(records.Set(), false)),
              "Linux@pc1 Editor@pc1 Game@pc1 editor@pc2 ");

    // This reference reaches the shared settings, so the copy must be taken before Clear. EXPECT
    // carries on after a failure, so the restoring line is still reached.
    THistorySettings& settings = HistorySettings();
    const TNameList saved = settings.BadSoftware;
    settings.BadSoftware.Clear();
    settings.BadSoftware.Add("game");
    settings.BadSoftware.Add("linux");
    // The filter ignores case and covers the system name too: linux keeps Linux@pc1, game keeps
    // Game@pc1, and both spellings of Editor drop out.
    EXPECT_EQ(names(SoftwareEntries(records.Set(), true)), "Linux@pc1 Game@pc1 ");
    settings.BadSoftware = saved;
}

// A small Report.htm written by the test, and the three software reports and a hardware report
// made from it, compared with golden files.
TEST(ListReport, GoldenReportsFromAFixtureTemplate) {
    const test_support::TProgramHome home({"Templates"});
    test_support::WriteFile(home.Path() / "Templates" / "Report.htm",
                            "<title>%REPORT_NAME%</title>\n%ENCODING%\n<table>\n"
                            "<!--ITEM_BEGIN-->\n<tr><td>%NAME%</td><td>%COUNT%</td><td>"
                            "<!--SUBITEM_BEGIN-->%HOST_NAME%; <!--SUBITEM_END--></td></tr>\n"
                            "<!--ITEM_END-->\n</table>\nTotal: %TOTAL%\n");
    // PC-2 comes first and spells editor in lower case, so both the sorting and the choice of
    // group name show. That makes six software entries, system names included, and three monitors.
    TReportRecords records{
        {"PC-2", "bob", "Linux", {"editor", "Tom & Jerry"}, {{"Monitor", {"Wide <27\">"}}}},
        {"pc-1", "ann", "Linux", {"Editor", "Game"}, {{"Monitor", {"Wide <27\">", "Small"}}}},
        {"pc-3", "cy", "", {}, {}},
    };
    THistorySettings& settings = HistorySettings();
    const TNameList saved = settings.BadSoftware;
    settings.BadSoftware.Clear();
    settings.BadSoftware.Add("game");
    // The fixture carries no %DATE%, the one part that changes.
    auto dated = [](std::optional<std::string> text) {
        // A missing report fails here and is then compared as empty text, so an empty optional is
        // not dereferenced.
        EXPECT_TRUE(text);
        return text.value_or("");
    };
    EXPECT_TRUE(test_support::MatchesGolden(
        dated(GenerateSoftwareReport(records.Set(), false, false)), "reports/LicensesTotal.htm"));
    EXPECT_TRUE(test_support::MatchesGolden(
        dated(GenerateSoftwareReport(records.Set(), true, false)), "reports/SoftwareOwners.htm"));
    // The first flag lists the owners; the second keeps only names found in BadSoftware, here Game
    // on pc-1.
    EXPECT_TRUE(test_support::MatchesGolden(
        dated(GenerateSoftwareReport(records.Set(), true, true)), "reports/Undesirable.htm"));
    EXPECT_TRUE(test_support::MatchesGolden(
        dated(GenerateHardwareReport(records.Set(), records.Class("Monitor"))),
        "reports/Monitors.htm"));
    settings.BadSoftware = saved;

    // Without a template nothing is made, and the user is told which.
    test_support::TScriptedInteraction user;
    // The records are unchanged, so the missing template alone accounts for the empty result and
    // the single message.
    std::filesystem::remove(home.Path() / "Templates" / "Report.htm");
    EXPECT_FALSE(GenerateSoftwareReport(records.Set(), true, false));
    EXPECT_EQ(user.Texts("error"), (std::vector<std::string>{"Unable to open template file: \r\n"
                                                             "\"Templates\\Report.htm\"."}));
}

} // namespace
} // namespace quillery
