// The reports as a real browser reads them: headless Chromium loads reports made from the
// delivered templates over values that try to inject markup, and its DOM must hold nothing
// but the report's own elements, with the values as text.
#include "ReportRecords.h"
#include "reports/BrowserDom.h"
#include "reports/html/ListReport.h"
#include "reports/html/MiscReport.h"
#include "support/Environment.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::TReportRecords;

// Each text aims at another place in a page: element text, a double-quoted attribute, a
// single-quoted attribute, the inside of a table cell, and the template's own tokens, which must
// not be filled a second time. SetUp picks them by index, so a new entry belongs at the end.
const char* const Hostile[] = {
    "<img src=x onerror=alert(1)>",
    "\"><img src=x onerror=alert(2)>",
    "' onmouseover='alert(3)",
    "</td></tr></table><script>alert(4)</script>",
    "%TOTAL% %NAME% %HOST_NAME% %COUNT% %VALUE% %REPORT_NAME%",
};

// Gives each test three computers, two ordinary and one made of the Hostile texts, and the steps
// to write a report, load it in the browser and check the DOM that comes back.
class BrowserReports : public ::testing::Test {
protected:
    void SetUp() override {
        Browser = test_support::FindProgramOnPath("chromium");
        // Skipping here also keeps the test body from running, so the tests use Browser without
        // checking it.
        if (Browser.empty())
            GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
        fs::copy(test_support::SourcePath("Templates"), Home.Path() / "Templates",
                 fs::copy_options::recursive);
        Records.Add({"ws-accounting",
                     "ann",
                     "Debian GNU/Linux 12",
                     {"LibreOffice Calc", "Mail Reader", "Firefox ESR"},
                     {{"Memory", {"16384 Mb"}}}});
        Records.Add({"ws-design",
                     "bob",
                     "Debian GNU/Linux 12",
                     {"firefox esr", "Image Editor", "Mail Reader"},
                     {{"Memory", {"32768 Mb"}}}});
        // Hostile[1] is the computer's name, Hostile[0] its user and Hostile[2] its system; the
        // cells expected in the tests below depend on this order.
        TInventoryData& hostile =
            Records.Add({Hostile[1],
                         Hostile[0],
                         Hostile[2],
                         {Hostile[0], Hostile[1], Hostile[2], Hostile[3], Hostile[4]},
                         {{"Memory", {Hostile[3]}}}});
        hostile.Inventory->IPAddresses = Hostile[4];
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(Records.Set().size()); ++i) {
            TInventory& inventory = *Records[static_cast<std::size_t>(i)].Inventory;
            // Free space comes first, then the size, and both grow with the index: computer 0 has
            // 8 GiB free of 64, computer 2 has 24 of 128. The shifts start from 1LL because a
            // 32-bit int could not hold them.
            inventory.Drives.push_back(
                {'C', 3, (i + 1) * (1LL << 33), (i + 2) * (1LL << 35), false, "ext4", 0});
            inventory.Processor = {true, true, true, false, 1, "Intel(R) Core(TM) i5", "", 3200};
        }
    }

    std::string DumpDom(const fs::path& page) {
        return test_support::BrowserDom(Browser, page, Scratch.Path());
    }

    // Saved for the eye when QUILLERY_SCREENSHOTS names a folder.
    void Screenshot(const fs::path& page, const std::string& name) {
        const char* folder = std::getenv("QUILLERY_SCREENSHOTS");
        if (!folder || !*folder)
            return;
        fs::create_directories(folder);
        // The shell is there for the output redirection, and the profile, picture and page paths
        // are quoted so that it does not split them. The exit code is not looked at: a picture
        // that fails does not fail the test.
        test_support::RunProgram(
            "/bin/sh",
            {"-c", Browser +
                       " --headless --no-sandbox --disable-gpu --hide-scrollbars "
                       "--window-size=1000,760 --user-data-dir=" +
                       test_support::ShellQuoted(Scratch / "profile") + " --screenshot=" +
                       test_support::ShellQuoted(fs::path(folder) / (name + ".png")) + " " +
                       test_support::ShellQuoted(test_support::FileUrl(page)) + " >/dev/null 2>&1"},
            {});
    }

    // Returns a path, so it cannot use ASSERT_TRUE, which needs a void function. A missing report
    // is recorded as a failure and an empty page is written, so the test goes on without reading
    // an empty optional.
    fs::path Write(const std::string& name, const std::optional<std::string>& html) {
        EXPECT_TRUE(html);
        return Scratch.Write(name + ".htm", html.value_or(""));
    }

    // No element or attribute but the template's own.
    static void ExpectOnlyTheTemplatesMarkup(const std::string& dom, const char* what) {
        // Neither "img" nor "script" is in the list, so a Hostile text that became markup shows up
        // as a foreign element.
        test_support::ExpectOnlyElements(dom,
                                         {"html", "head", "meta", "title", "style", "body",
                                          "header", "h1", "p", "table", "thead", "tbody", "tfoot",
                                          "tr", "th", "td", "div", "span", "br"},
                                         what);
    }

    test_support::TProgramHome Home;
    test_support::TScratchFolder Scratch{"browser"};
    TReportRecords Records;
    std::string Browser;
};

TEST_F(BrowserReports, SoftwareWithOwnersHoldsNoInjectedMarkup) {
    const fs::path page =
        Write("SoftwareOwners", GenerateSoftwareReport(Records.Set(), true, false));
    // The browser writes angle brackets in text as entities but leaves quotes alone, which is why
    // the expected texts below mix escaped brackets with bare quotes.
    const std::string dom = DumpDom(page);
    ExpectOnlyTheTemplatesMarkup(dom, "software owners");
    // The values show as text, the token texts as they are, and the total counts every entry.
    for (const char* text :
         {"&lt;img src=x onerror=alert(1)&gt;",
          "<span>\"&gt;&lt;img src=x onerror=alert(2)&gt;</span>", "' onmouseover='alert(3)",
          "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;alert(4)&lt;/script&gt;",
          "%TOTAL% %NAME% %HOST_NAME% %COUNT% %VALUE% %REPORT_NAME%",
          "<td class=\"count\">14</td>"})
        EXPECT_NE(dom.find(text), std::string::npos) << text;
    Screenshot(page, "Report-SoftwareOwners");
}

TEST_F(BrowserReports, ValueListsHoldNoInjectedMarkup) {
    // Shot names both the page file and the picture; Name goes to the report and labels a failure.
    // The Performance and General fragments end inside Hostile[3]: its first closing tags, found
    // as text, are enough to show that it stayed in the cell.
    const struct {
        int Kind;
        const char* Name;
        const char* Shot;
        const char* Shown; // the hostile computer's value as the DOM holds it
    } lists[] = {
        {mrUserName, "User Name", "List-UserName", "<td>&lt;img src=x onerror=alert(1)&gt;</td>"},
        {mrWindows, "Windows", "List-Windows", "<td>' onmouseover='alert(3)</td>"},
        {mrIPAddresses, "IP Addresses", "List-IPAddresses",
         "<td>%TOTAL% %NAME% %HOST_NAME% %COUNT% %VALUE% %REPORT_NAME%</td>"},
        {mrPerformance, "Performance", "List-Performance",
         "<td>Processor: Intel(R) Core(TM) i5 3200<br>Memory: &lt;/td&gt;&lt;/tr&gt;"},
        {mrGeneral, "General", "List-General", "<br>&nbsp;&nbsp;&nbsp;&lt;/td&gt;&lt;/tr&gt;"},
    };
    for (const auto& list : lists) {
        const fs::path page =
            Write(list.Shot, GenerateMiscReport(Records.Set(), list.Kind, list.Name));
        const std::string dom = DumpDom(page);
        ExpectOnlyTheTemplatesMarkup(dom, list.Name);
        EXPECT_NE(dom.find("<td class=\"computer\">\"&gt;&lt;img src=x onerror=alert(2)&gt;</td>"),
                  std::string::npos)
            << list.Name;
        EXPECT_NE(dom.find(list.Shown), std::string::npos) << list.Name;
        Screenshot(page, list.Shot);
    }
}

TEST_F(BrowserReports, TheHardwareReportHoldsNoInjectedMarkup) {
    // Hostile[3] is the hostile computer's Memory device. As markup it would close the cell and
    // the table and start a script; the expected cell holds it whole as text.
    const fs::path page =
        Write("Memory", GenerateHardwareReport(Records.Set(), Records.Class("Memory")));
    const std::string dom = DumpDom(page);
    ExpectOnlyTheTemplatesMarkup(dom, "memory");
    EXPECT_NE(
        dom.find("<td>&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;alert(4)&lt;/script&gt;"),
        std::string::npos);
    Screenshot(page, "Report-Memory");
}

} // namespace
} // namespace quillery
