/*
 * Checks the reports that give one value per computer. MiscReportValue produces the quoted value
 * for a kind, RenderMiscReport repeats the template's item for each record, and GenerateMiscReport
 * does the whole job from Templates\List.htm and shows failures to the user. The tests take these
 * in that order, so a wrong value shows up in the first test before it reaches a golden page.
 */
#include "reports/html/MiscReport.h"

#include "ReportRecords.h"
#include "support/Golden.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

using test_support::TRecordEntry;
using test_support::TReportRecords;

// The LL suffix makes the product 64-bit, so multiples such as 10 * Gb (10737418240) do not
// overflow an int.
constexpr std::int64_t Gb = 1024LL * 1024 * 1024;

TEST(MiscReport, EachKindGivesItsQuotedValue) {
    TReportRecords records{{"pc<1>", "ann & bob", "Linux \"Deb\"", {}, {}}};
    // This reference outlives the later Add: the records are held by pointer, so growth of the
    // vector moves the pointers and not the records.
    TInventoryData& full = records[0];
    TInventory& inventory = *full.Inventory;
    inventory.WindowsSP = "SP1";
    inventory.IPAddresses = "10.0.0.1";
    inventory.MACAddresses = "00-11";
    inventory.HasDisplaySettings = true;
    inventory.Width = 1920;
    inventory.Height = 1080;
    inventory.BitsPerPixel = 32;
    // Free space comes before total space. With drive D the sums are 1.5 + 1 = 2.50 Gb free and 10
    // + 2 = 12.00 Gb in total, as the cases below expect.
    inventory.Drives.push_back({'C', 3, 3 * Gb / 2, 10 * Gb, false, "ext4", 0});
    inventory.Drives.push_back({'D', 3, Gb, 2 * Gb, false, "ext4", 0});
    inventory.Processor = {true, true, false, false, 2, "Core <i7>", "", 0};
    records.Class("Memory").InComputerReport = true;
    // Net is switched off while Memory and Monitor are on, so eth0 must be absent from the
    // mrGeneral text although the record holds it.
    records.Class("Net").InComputerReport = false;
    records.Class("Monitor").InComputerReport = true;
    inventory.DevicesOfClass(records.Class("Memory"), true)->Devices.Add("8192 Mb");
    inventory.DevicesOfClass(records.Class("Net"), true)->Devices.Add("eth0");
    inventory.DevicesOfClass(records.Class("Monitor"), true)->Devices.Add("Wide <27\">");
    inventory.DevicesOfClass(records.Class("Monitor"), true)->Devices.Add("Small");
    // Creates a group without devices; mrGeneral is expected to give no heading for it.
    inventory.DevicesOfClass(records.Class("Battery"), true);
    // The fraction is the part of the day, so .5 becomes the 12:00:00 expected for
    // mrCollectionTime.
    full.UpdateTime = 46377.5; // 2026-12-21 12:00

    TInventoryData& bare = records.Add({"bare", "", "", {}, {}});
    bare.Inventory->Drives.push_back({'C', 3, 0, Gb / 4, false, "ext4", 0});

    // Every kind is tried on a full and a bare record. For the bare one mrWindowsTotal still gives
    // the space that joins its two empty parts, and mrPerformance drops the processor and memory
    // lines but keeps Space. Only the values are quoted, so the <br> and &nbsp; between them stay
    // markup. "Memorys" is the fixture's caption, the identifier plus "s".
    const struct {
        int Kind;
        const char* Full;
        const char* Bare;
    } cases[] = {
        {mrUserName, "ann &amp; bob", ""},
        {mrWindows, "Linux &quot;Deb&quot;", ""},
        {mrWindowsTotal, "Linux &quot;Deb&quot; SP1", " "},
        {mrCollectionTime, "12/21/26 12:00:00", ""},
        {mrIPAddresses, "10.0.0.1", ""},
        {mrMACAddresses, "00-11", ""},
        {mrDisplay, "1920x1080, True Color (32 bit)", "Definition is skipped according to filters"},
        {mrTotalSpace, "12.00 Gb", "0.25 Gb"},
        {mrFreeSpace, "2.50 Gb", "0.00 Gb"},
        {mrPerformance, "Processor: 2x Core &lt;i7&gt;<br>Memory: 8192 Mb<br>Space: 12.00 Gb",
         "Space: 0.25 Gb"},
        {mrGeneral,
         "Memorys: <br>&nbsp;&nbsp;&nbsp;8192 Mb<br>Monitors: <br>"
         "&nbsp;&nbsp;&nbsp;Wide &lt;27&quot;&gt;<br>&nbsp;&nbsp;&nbsp;Small",
         ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MiscReportValue(full, c.Kind), c.Full) << c.Kind;
        EXPECT_EQ(MiscReportValue(bare, c.Kind), c.Bare) << c.Kind;
    }
}

TEST(MiscReport, FillsTheItemPerComputerAtTheInsertionPoint) {
    TReportRecords records{{"pc-1", "%NAME%", "", {}, {}}, {"<pc-2>", "bob", "", {}, {}}};
    // The page and the item are filled separately, each with its own tokens. %NAME% therefore
    // survives in the heading and %REPORT_NAME% in the rows, and a user called %NAME% is not
    // replaced by the computer's name. The rows land at the insertion point, and the item's
    // original place is left empty before "end".
    const std::string list = "<h1>%REPORT_NAME% %DATE% %NAME%</h1>\r\n<!--INSERT_HERE-->\r\n"
                             "<!--ITEM_BEGIN--><p>%NAME%=%VALUE% %REPORT_NAME%</p>"
                             "<!--ITEM_END-->end";
    const Result<std::string> report =
        RenderMiscReport(list, records.Set(), mrUserName, "User <Name>", "today");
    ASSERT_TRUE(report);
    EXPECT_EQ(report.Value(), "<h1>User &lt;Name&gt; today %NAME%</h1>\r\n"
                              "<p>pc-1=%NAME% %REPORT_NAME%</p><p>&lt;pc-2&gt;=bob "
                              "%REPORT_NAME%</p>\r\nend");

    // With no computers the item is still cut out and the insertion marker removed, leaving only
    // x.
    EXPECT_EQ(RenderMiscReport("<!--INSERT_HERE-->x<!--ITEM_BEGIN-->%NAME%<!--ITEM_END-->", {},
                               mrUserName, "n", "d")
                  .Value(),
              "x");
    const struct {
        const char* Text;
        const char* Missing;
    } failures[] = {
        {"<!--INSERT_HERE--><!--ITEM_END-->", "<!--ITEM_BEGIN-->"},
        {"<!--INSERT_HERE--><!--ITEM_BEGIN-->", "<!--ITEM_END-->"},
        {"<!--ITEM_BEGIN-->%NAME%<!--ITEM_END-->", "<!--INSERT_HERE-->"},
        // The insertion point inside the item goes with it.
        {"<!--ITEM_BEGIN--><!--INSERT_HERE--><!--ITEM_END-->", "<!--INSERT_HERE-->"},
    };
    for (const auto& f : failures) {
        const Result<std::string> failed =
            RenderMiscReport(f.Text, records.Set(), mrUserName, "n", "d");
        // Error() is read next, so a render that succeeds must end the test here.
        ASSERT_FALSE(failed) << f.Text;
        EXPECT_EQ(failed.Error().Text,
                  std::string("Unable to parse template file:\r\n\"Templates\\List.htm\".\r\n"
                              "Parameter \"") +
                      f.Missing + "\" not found.");
    }
}

TEST(MiscReport, GoldenListFromAFixtureTemplateAndTheFailuresShown) {
    const test_support::TProgramHome home({"Templates"});
    test_support::WriteFile(home.Path() / "Templates" / "List.htm",
                            "%ENCODING%\n<h1>%REPORT_NAME%</h1>\n<table>\n<!--INSERT_HERE-->\n"
                            "</table>\n<!--ITEM_BEGIN--><tr><td>%NAME%</td><td>%VALUE%</td></tr>\n"
                            "<!--ITEM_END-->");
    TReportRecords records{{"pc-1", "ann", "Linux", {}, {{"Memory", {"4096 Mb"}}}},
                           {"pc-2", "<script>x</script>", "", {}, {}}};
    // Only pc-1 has memory and a drive, so the performance page shows one computer with figures
    // and one without.
    records[0].Inventory->Drives.push_back({'C', 3, Gb, 20 * Gb, false, "ext4", 0});
    const std::optional<std::string> users = GenerateMiscReport(records.Set(), mrUserName, "User");
    ASSERT_TRUE(users);
    EXPECT_TRUE(test_support::MatchesGolden(*users, "reports/UserNames.htm"));
    const std::optional<std::string> performance =
        GenerateMiscReport(records.Set(), mrPerformance, "Performance");
    ASSERT_TRUE(performance);
    EXPECT_TRUE(test_support::MatchesGolden(*performance, "reports/Performance.htm"));

    test_support::TScriptedInteraction user;
    // The template is read again on each call, so rewriting it takes effect at once. This text
    // lacks both the end marker and the insertion point, and the end marker is the one reported.
    // Both failures go to the same recorder, hence the parse message before the open message.
    test_support::WriteFile(home.Path() / "Templates" / "List.htm", "<!--ITEM_BEGIN-->");
    EXPECT_FALSE(GenerateMiscReport(records.Set(), mrUserName, "User"));
    std::filesystem::remove(home.Path() / "Templates" / "List.htm");
    EXPECT_FALSE(GenerateMiscReport(records.Set(), mrUserName, "User"));
    EXPECT_EQ(
        user.Texts("error"),
        (std::vector<std::string>{"Unable to parse template file:\r\n\"Templates\\List.htm\".\r\n"
                                  "Parameter \"<!--ITEM_END-->\" not found.",
                                  "Unable to open template file: \r\n\"Templates\\List.htm\"."}));
}

} // namespace
} // namespace quillery
