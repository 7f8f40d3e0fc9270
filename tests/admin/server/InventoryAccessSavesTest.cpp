// The receiving server's saves against what else happens to the records: flushing, operations
// on the records while a group is being written.
#include "ServerTestSupport.h"

#include "database/records/InventoryLoading.h"
#include "database/records/ReportProcessing.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillery::test {

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Sends a whole report without waiting for the server to save it.
void Send(quint16 port, const std::string& text) {
    TAgent agent(port);
    agent.Send(text);
    agent.Close();
}

} // namespace

TEST_F(ServerTest, FlushWithNothingPendingChangesNothing) {
    Server->Flush();
    EXPECT_EQ(Finished, 0);
    EXPECT_TRUE(StoredFiles().empty());

    Deliver(ReportText("ws-one"));
    Server->Flush();
    Server->Flush();

    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(StoredFiles().size(), 1u);
    EXPECT_FALSE(InventoryDatas().Get(0).Modified());
    EXPECT_TRUE(Server->IsListening());
    Deliver(ReportText("ws-two"));
    EXPECT_EQ(StoredFiles().size(), 2u);
}

// The report's group is still being written when the operation starts; the operation has it
// finished first, so the record is not freed under it and the newest text is what stays.
TEST_F(ServerTest, OperationsOnTheRecordsFirstFinishTheSavesOfReportsJustReceived) {
    struct TCase {
        const char* HostName;
        std::function<void(TInventoryData&)> Operation;
        const char* StoredUser;
    };
    const std::vector<TCase> cases = {
        {"ws-clear", [](TInventoryData&) { InventoryDatas().Clear(); }, "Clerk"},
        {"ws-put",
         [](TInventoryData& record) {
             InventoryDatas().Put(static_cast<std::size_t>(InventoryDatas().IndexOf(&record)),
                                  std::make_unique<TInventoryData>());
         },
         "Clerk"},
        {"ws-import",
         [](TInventoryData&) { ProcessInventoryStr(ReportText("ws-import", "Importer")); },
         "Importer"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HostName);
        InventoryDatas().Clear();
        test_support::TGate& gate = HoldWrites();
        Send(Server->Port(), ReportText(c.HostName));
        ASSERT_TRUE(WaitUntil([] { return InventoryDatas().Count() == 1; }));
        gate.Open();

        c.Operation(InventoryDatas().Get(0));

        EXPECT_EQ(Finished, 1);
        EXPECT_TRUE(Contains(DataFileText(c.HostName), "UserName=" + std::string(c.StoredUser)));
    }
}

TEST_F(ServerTest, AComputerDeletedWhileItsReportIsBeingWrittenDoesNotComeBack) {
    Deliver(ReportText("ws-gone"));
    InventoryDatas().Clear();
    test_support::TGate& gate = HoldWrites();
    Send(Server->Port(), ReportText("ws-gone", "Newer"));
    ASSERT_TRUE(WaitUntil([] { return InventoryDatas().Count() == 1; }));
    gate.Open();

    const Result<void> deleted = InventoryDatas().Delete(InventoryDatas().Get(0));

    EXPECT_TRUE(deleted.Ok()) << deleted.Error().Text;
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    // Restarted, the service finds no trace of it.
    StartWith({});
    QCoreApplication::processEvents();
    EXPECT_TRUE(StoredFiles().empty());
    LoadInventoryDatas();
    EXPECT_EQ(InventoryDatas().Count(), 0u);
}

// While a report's group is being written its record changes again: edited by hand, or by
// the next report. The change is kept, and the shut-down's save of changed records writes it.
TEST_F(ServerTest, AChangeWhileItsGroupIsBeingWrittenIsSavedAtShutDown) {
    struct TCase {
        const char* HostName;
        std::function<void(TInventoryData&)> Change;
        bool ModifiedAfterStop;
    };
    const std::vector<TCase> cases = {
        {"ws-edited",
         [](TInventoryData& record) {
             record.Inventory->UserName = "Auditor";
             record.MarkModified();
         },
         true},
        {"ws-reported",
         [this](TInventoryData& record) {
             Send(Server->Port(), ReportText("ws-reported", "Auditor"));
             ASSERT_TRUE(WaitUntil([&] { return record.Inventory->UserName == "Auditor"; }));
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HostName);
        InventoryDatas().Clear();
        test_support::TGate& gate = HoldWrites();
        Send(Server->Port(), ReportText(c.HostName));
        ASSERT_TRUE(WaitUntil([] { return InventoryDatas().Count() == 1; }));
        TInventoryData& record = InventoryDatas().Get(0);

        c.Change(record);
        gate.Open();
        Server->Stop();

        EXPECT_EQ(record.Modified(), c.ModifiedAfterStop);
        EXPECT_TRUE(InventoryDatas().SaveModified());
        EXPECT_FALSE(record.Modified());
        EXPECT_TRUE(Contains(DataFileText(c.HostName), "UserName=Auditor"));
        InventoryDatas().Clear();
        const auto reloaded = LoadInventoryData(c.HostName);
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->Inventory->UserName, "Auditor");
    }
}

} // namespace quillery::test
