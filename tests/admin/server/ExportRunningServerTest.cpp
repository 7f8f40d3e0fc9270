// The receiving server while a database export runs: the export reads the records between its
// steps and processes events there, so a report that arrives must wait until it has ended.
#include "ServerTestSupport.h"

#include "admin/core/ExportRunning.h"
#include "admin/core/ScheduledExport.h"
#include "database/records/InventoryData.h"
#include "options/InventoryOptions.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"

#include <optional>

namespace quillery::test {

namespace {

// What the export's stop poll does between two rows: it lets the event loop run.
void ExportStep() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST_F(ServerTest, AReportArrivingDuringAnExportIsStoredAfterIt) {
    Deliver(ReportText("ws-export", "Clerk"));
    TInventoryData* record = InventoryDatas().FindByHostName("ws-export");
    ASSERT_NE(record, nullptr);

    std::optional<TExportRunning> exportRunning;
    exportRunning.emplace();
    // The export holds the inventory it is writing rows of.
    const TInventory* exported = record->Inventory.get();
    {
        TAgent agent(Server->Port());
        ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 1; }));
        agent.Send(ReportText("ws-export", "Manager"));
        agent.Close();
    }
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 0; }));
    for (int step = 0; step < 20; ++step) {
        ExportStep();
        ASSERT_EQ(record->Inventory.get(), exported);
        ASSERT_EQ(exported->UserName, "Clerk");
    }
    // A flush asked for meanwhile (a save of the window) does not take the report either.
    Server->Flush();
    EXPECT_EQ(record->Inventory.get(), exported);
    EXPECT_EQ(Finished, 1);

    exportRunning.reset();
    ASSERT_TRUE(WaitForFinished(2));
    record = InventoryDatas().FindByHostName("ws-export");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Inventory->UserName, "Manager");
    EXPECT_EQ(record->History.Count(), 1u);
    EXPECT_NE(DataFileText("ws-export").find("Manager"), std::string::npos);
}

TEST_F(ServerTest, AServerStartedDuringAnExportWaitsForItsEndToo) {
    std::optional<TExportRunning> outer;
    outer.emplace();
    // The scheduler's run and the window's cannot both begin, but a nested mark is harmless.
    std::optional<TExportRunning> inner;
    inner.emplace();
    StartWith({});

    TAgent agent(Server->Port());
    agent.Send(ReportText("ws-late"));
    agent.Close();
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 0; }));
    inner.reset();
    for (int step = 0; step < 10; ++step)
        ExportStep();
    EXPECT_EQ(InventoryDatas().FindByHostName("ws-late"), nullptr);

    outer.reset();
    ASSERT_TRUE(WaitForFinished(1));
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-late")));
}

// The real export into an SQLite file through the driver, as the service's scheduler runs it:
// a report that arrives while the rows are written, taken in by the stop poll's event
// processing, neither changes the record under the export nor is lost.
TEST_F(ServerTest, AReportArrivingDuringARealDatabaseExportIsStoredAfterIt) {
    Deliver(ReportText("ws-a", "Clerk"));
    Deliver(ReportText("ws-b", "Clerk"));
    test_support::WriteFile(Root / "Templates" / "SQL.sql",
                            test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql")));
    const std::filesystem::path database = Root / "Inventory.db";
    InventoryOptions().Export.ConnectionString = "DRIVER=SQLite3;Database=" + database.string();

    std::optional<TAgent> agent;
    int polls = 0;
    std::vector<std::string> lines;
    const TDatabaseExportResult result = RunUnattendedDatabaseExport(
        [&] {
            // Once the rows are being written, the report comes in whole.
            if (++polls == 40) {
                agent.emplace(Server->Port());
                agent->Send(ReportText("ws-a", "Manager"));
                agent->Close();
                EXPECT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 0; }));
            }
            QCoreApplication::processEvents();
            return false;
        },
        [&](const std::string& line) { lines.push_back(line); });
    InventoryOptions().Export.ConnectionString.clear();
    ASSERT_EQ(result, TDatabaseExportResult::Exported) << testing::PrintToString(lines);
    ASSERT_GE(polls, 40);
    EXPECT_EQ(InventoryDatas().FindByHostName("ws-a")->Inventory->UserName, "Clerk");

    ASSERT_TRUE(WaitForFinished(3));
    EXPECT_EQ(InventoryDatas().FindByHostName("ws-a")->Inventory->UserName, "Manager");
    EXPECT_NE(DataFileText("ws-a").find("Manager"), std::string::npos);
    const test_support::TProgramRun exported = test_support::RunProgram(
        test_support::FindProgramOnPath("sqlite3"),
        {database.string(), "select USER_NAME from COMPUTERS order by COMPUTER_NAME"}, {});
    EXPECT_EQ(exported.Output, "Clerk\nClerk\n");
}

} // namespace quillery::test
