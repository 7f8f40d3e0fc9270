// The site kept current by report processing: a known computer's report rewrites only its
// page, a new computer's also the list pages (once per group of reports), nothing while the
// option is off, and a failure goes to the log once, never to a box.
#include "reports/web/WebSiteUpdater.h"
#include "WebSiteFixture.h"
#include "database/records/ReportProcessing.h"
#include "options/InventoryOptions.h"
#include "support/Files.h"
#include "support/ScriptedInteraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WebSiteUpdates : public test_support::WebSiteTest {
protected:
    void SetUp() override {
        WebSiteTest::SetUp();
        Options = InventoryOptions();
        InventoryOptions().Scheduler.bWebSite = true;
        InventoryOptions().Export.WebFolder = Folder();
    }
    void TearDown() override {
        InventoryOptions() = Options;
        WebSiteTest::TearDown();
    }

    TInventoryData* Report(const std::string& host, const std::string& program,
                           TRecordSaveGroup* group = nullptr) {
        auto inventory = std::make_unique<TInventory>();
        inventory->HostName = host;
        inventory->Software.push_back({program, "", "", ""});
        return ProcessInventory(std::move(inventory), InventoryDatas(), group);
    }
    // Every page made stale, so that a rewritten one shows.
    void MarkPages() {
        for (const auto& [name, text] : Site())
            test_support::WriteFile(SiteFolder.Path() / name, "old");
    }
    std::vector<std::string> Rewritten() const {
        std::vector<std::string> names;
        for (const auto& [name, text] : Site())
            if (text != "old")
                names.push_back(name);
        return names;
    }

    TInventoryOptions Options;
    std::vector<std::string> Log;
    TWebSiteAutoUpdater Updater{[this](const std::string& line) { Log.push_back(line); }};
    TWebSiteUpdaterScope Installed{Updater};
    test_support::TScriptedInteraction User;
};

TEST_F(WebSiteUpdates, AKnownComputerRewritesItsPageANewOneTheListPagesToo) {
    ASSERT_TRUE(Report("pc-1", "Editor"));
    EXPECT_THAT(Rewritten(), ElementsAre("Computers.htm", "Index.htm", "pc-1.htm"));
    MarkPages();
    ASSERT_TRUE(Report("pc-1", "Spreadsheet"));
    EXPECT_THAT(Rewritten(), ElementsAre("pc-1.htm"));
    EXPECT_NE(Page("pc-1.htm").find("Spreadsheet"), std::string::npos);
    MarkPages();
    ASSERT_TRUE(Report("pc-2", "Editor"));
    EXPECT_THAT(Rewritten(), ElementsAre("Computers.htm", "Index.htm", "pc-2.htm"));
    EXPECT_NE(Page("Computers.htm").find("pc-2.htm"), std::string::npos);
    EXPECT_THAT(Log, IsEmpty());
    EXPECT_THAT(User.Calls(), IsEmpty());
}

TEST_F(WebSiteUpdates, AGroupRewritesTheListPagesOnceAtItsEnd) {
    ASSERT_TRUE(Report("pc-1", "Editor"));
    MarkPages();
    TRecordSaveGroup group;
    ASSERT_TRUE(Report("pc-2", "Editor", &group));
    ASSERT_TRUE(Report("pc-3", "Editor", &group));
    ASSERT_TRUE(Report("pc-1", "Mail", &group));
    // Each computer's page at once, the list pages not yet.
    EXPECT_THAT(Rewritten(), ElementsAre("pc-1.htm", "pc-2.htm", "pc-3.htm"));
    WebSiteGroupProcessed();
    EXPECT_THAT(Rewritten(),
                ElementsAre("Computers.htm", "Index.htm", "pc-1.htm", "pc-2.htm", "pc-3.htm"));
    EXPECT_NE(Page("Computers.htm").find("pc-3.htm"), std::string::npos);
    // A group of known computers leaves the list pages alone.
    MarkPages();
    ASSERT_TRUE(Report("pc-2", "Mail", &group));
    WebSiteGroupProcessed();
    EXPECT_THAT(Rewritten(), ElementsAre("pc-2.htm"));
    EXPECT_TRUE(group.Commit());
}

TEST_F(WebSiteUpdates, NothingIsWrittenWhileTheOptionIsOff) {
    InventoryOptions().Scheduler.bWebSite = false;
    ASSERT_TRUE(Report("pc-1", "Editor"));
    EXPECT_THAT(Site(), IsEmpty());
    // Read at each report: turned on, the next report writes.
    InventoryOptions().Scheduler.bWebSite = true;
    ASSERT_TRUE(Report("pc-1", "Mail"));
    EXPECT_THAT(Site(), ElementsAre(::testing::Key("pc-1.htm")));
}

TEST_F(WebSiteUpdates, AFailureIsLoggedOnceUntilTheSiteIsWrittenAgain) {
    InventoryOptions().Export.WebFolder = Folder() + "/missing";
    ASSERT_TRUE(Report("pc-1", "Editor"));
    ASSERT_TRUE(Report("pc-1", "Mail"));
    ASSERT_TRUE(Report("pc-1", "Game"));
    const std::string failure =
        "Web site not updated: Unable to create file\r\n" + Folder() + "/missing/pc-1.htm";
    EXPECT_THAT(Log, ElementsAre("Web site not updated: Unable to create file\r\n" + Folder() +
                                     "/missing/Index.htm",
                                 failure));
    fs::create_directory(SiteFolder.Path() / "missing");
    ASSERT_TRUE(Report("pc-1", "Editor"));
    fs::remove_all(SiteFolder.Path() / "missing");
    ASSERT_TRUE(Report("pc-1", "Mail"));
    EXPECT_EQ(Log.size(), 3u);
    EXPECT_EQ(Log.back(), failure);
    // Never a box from inside report processing.
    EXPECT_THAT(User.Calls(), IsEmpty());
}

} // namespace
} // namespace quillery
