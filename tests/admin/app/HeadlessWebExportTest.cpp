// The web site from the built Quillbox: "/export:web FOLDER" writes the whole site and exits,
// and the service with "bWebSite" on keeps the site current as simulated agents send their
// reports: a new computer brings its page and the list pages, a known one only its page.
#include "QuillboxProcess.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::RunQuillbox;
using test_support::TProgramFolder;
using test_support::TQuillboxRun;
using test_support::WriteFile;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Report(const std::string& hostName, const std::string& userName) {
    return test_support::ComputerReport(hostName, userName, "[SW0]\r\n Name=Editor & Co\r\n");
}

// Polls until the file exists and its text passes the check; false after a generous limit.
bool WaitForText(const fs::path& path, const std::function<bool(const std::string&)>& check) {
    // 1200 rounds of 50 ms wait up to about 60 seconds, plus the time the checks take.
    for (int i = 0; i < 1200; ++i) {
        // The file test comes first so that a page not yet written is not read. A page caught half
        // written only fails the check and is read again in the next round.
        if (fs::is_regular_file(path) && check(ReadFile(path)))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class HeadlessWebExport : public ::testing::Test {
protected:
    // The second computer is called Index on purpose: its page would take the name of the site's
    // own Index.htm.
    void SetUp() override {
        ASSERT_TRUE(test_support::ImportWithTemplates(
            Folder, {{"WS-1", Report("WS-1", "ann")}, {"Index", Report("Index", "bob")}}));
    }

    TProgramFolder Folder{"headless-web"};
};

TEST_F(HeadlessWebExport, WritesTheWholeSiteAndExits) {
    const fs::path site = Folder.Path() / "site";
    fs::create_directories(site);
    const std::string record = ReadFile(Folder.DataFile("WS-1"));
    const TQuillboxRun run = RunQuillbox(Folder, {"/export:web", site.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // The whole run prints a single line.
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
    EXPECT_TRUE(Contains(ReadFile(site / "Index.htm"), "<h1>Inventory</h1>"));
    const std::string list = ReadFile(site / "Computers.htm");
    EXPECT_TRUE(Contains(list, "<a href=\"WS-1.htm\">WS-1</a>")) << list;
    // The clash is solved by the file name "Index (computer).htm". In the link its blank and
    // brackets are percent-encoded as %20, %28 and %29, while the visible text stays Index.
    EXPECT_TRUE(Contains(list, "<a href=\"Index%20%28computer%29.htm\">Index</a>")) << list;
    EXPECT_TRUE(Contains(ReadFile(site / "WS-1.htm"), "Editor &amp; Co"));
    EXPECT_TRUE(Contains(ReadFile(site / "Index (computer).htm"), "bob"));
    // The records are only read.
    EXPECT_EQ(ReadFile(Folder.DataFile("WS-1")), record);
}

TEST_F(HeadlessWebExport, AFailureGivesStatusOneAndTheReason) {
    // One missing template is enough to stop the export.
    fs::remove(Folder.Home() / "Templates" / "Computers.htm");
    const fs::path site = Folder.Path() / "site";
    fs::create_directories(site);
    const TQuillboxRun run = RunQuillbox(Folder, {"/export:web", site.string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(
        Contains(run.Output, "Unable to open template file:  \"Templates\\Computers.htm\"."))
        << run.Output;
    // The other pages are not written either, so a failure does not leave half a site behind.
    EXPECT_TRUE(fs::is_empty(site));
}

// Starts with no records, unlike the fixture above: the computers become known only through the
// reports sent to the service.
class ServiceWebSite : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(test_support::SourcePath("Templates"), Folder.Home() / "Templates",
                 fs::copy_options::recursive);
        // Port 0 lets the system pick a free port, so runs side by side do not collide; the test
        // asks the service for the number. The file must be in place before the service starts.
        WriteFile(Folder.Home() / "Inventory.ini",
                  "[Config]\r\n Port=0\r\n[Export]\r\n WebFolder=" + Site.string() +
                      "\r\n[Scheduler]\r\n bWebSite=1\r\n");
        fs::create_directories(Site);
    }

    // One simulated workstation collects and sends its report to the service.
    void SendFrom(const std::string& computer, const std::string& user, quint16 port) {
        // A new folder for each call, so the agent starts with an empty home even when the same
        // computer reports again. It is needed only until the agent has ended.
        test_support::TScratchFolder machine{"web-agent"};
        machine.Write({{"machine/machine.ini",
                        "[Identity]\nComputerName=" + computer + "\nUserName=" + user + "\n"}});
        const test_support::TProgramRun run =
            test_support::RunProgram(ZEVEZEZ_PATH, {"-s:127.0.0.1:" + std::to_string(port)},
                                     {{"QUILLERY_MACHINE", (machine.Path() / "machine").string()},
                                      {"QUILLERY_HOME", (machine.Path() / "home").string()}});
        // An assertion in a helper leaves only the helper. The test goes on and then fails at its
        // next wait.
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
    }

    TProgramFolder Folder{"service-web"};
    // Uses Folder, so it has to be declared after it.
    const fs::path Site = Folder.Path() / "site";
};

TEST_F(ServiceWebSite, ProcessedReportsKeepTheSiteCurrent) {
    test_support::TServiceProcess service(Folder);
    ASSERT_TRUE(service.Started()) << service.Log();

    // A new computer: its page and both list pages.
    SendFrom("WS-017", "clerk3", service.Port());
    // The agent's exit does not mean that the site is up to date, so the page is polled for the
    // new user name.
    ASSERT_TRUE(WaitForText(Site / "WS-017.htm", [](const std::string& page) {
        return Contains(page, "clerk3");
    })) << service.Log();
    // The list page gets a wait of its own, since the computer's page may appear before it.
    ASSERT_TRUE(WaitForText(Site / "Computers.htm", [](const std::string& list) {
        return Contains(list, "<a href=\"WS-017.htm\">WS-017</a>");
    }));
    EXPECT_TRUE(Contains(ReadFile(Site / "Index.htm"), "<h1>Inventory</h1>"));

    // The same computer again: only its page changes.
    WriteFile(Site / "Index.htm", "old");
    // The marker would be lost in any rewrite, so finding "old" later proves that the page was not
    // touched.
    WriteFile(Site / "Computers.htm", "old");
    SendFrom("WS-017", "clerk4", service.Port());
    ASSERT_TRUE(WaitForText(Site / "WS-017.htm", [](const std::string& page) {
        return Contains(page, "clerk4");
    })) << service.Log();
    EXPECT_EQ(ReadFile(Site / "Index.htm"), "old");
    EXPECT_EQ(ReadFile(Site / "Computers.htm"), "old");

    // Another new one lists both.
    SendFrom("WS-018", "clerk5", service.Port());
    // Needs both names, which also shows that the list is built from the known records and not
    // just from the new report. The pages read next are not waited for, so they must be there by
    // the time this one is complete.
    ASSERT_TRUE(WaitForText(Site / "Computers.htm", [](const std::string& list) {
        return Contains(list, "WS-018.htm") && Contains(list, "WS-017.htm");
    })) << service.Log();
    EXPECT_TRUE(Contains(ReadFile(Site / "Index.htm"), "<h1>Inventory</h1>"));
    EXPECT_TRUE(Contains(ReadFile(Site / "WS-018.htm"), "clerk5"));
    // Stopped before the last look at the log, so that messages written during shutdown are
    // included.
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_FALSE(Contains(service.Log(), "Web site not updated")) << service.Log();
}

} // namespace
} // namespace quillery
