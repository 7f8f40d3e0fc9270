// The receiving server while a database export runs: the export reads the records between its
// steps and processes events there, so a report that arrives must wait until it has ended.
#include "ServerTestSupport.h"

#include "admin/core/ExportRunning.h"
#include "database/records/InventoryData.h"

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

} // namespace quillery::test
