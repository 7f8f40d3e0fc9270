// The receiving server's saves against what else happens to the records: flushing, operations
// and changes on the records while a group is being written, and the signal of saved records.
#include "ServerTestSupport.h"

#include "database/records/InventoryLoading.h"
#include "database/records/ReportProcessing.h"

#include <QThread>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quillery::test {

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What a window following the server hears of each report, and what it finds at that moment.
struct TSavedSignal {
    std::string HostName;
    bool IsNew = false;
    bool OnMainThread = false;
    // The record is finished and its data file holds exactly the record as it is in memory.
    bool OnDisk = false;

    bool operator==(const TSavedSignal&) const = default;
};

void PrintTo(const TSavedSignal& saved, std::ostream* out) {
    *out << saved.HostName << (saved.IsNew ? " new" : " known")
         << (saved.OnMainThread ? "" : " off the main thread") << (saved.OnDisk ? "" : " unsaved");
}

// The tests whose report is held at the gate before its group is written.
class HeldReport : public ServerTest {
protected:
    // Clears the records, restarts the server holding its writes and receives the computer's
    // report; its group then waits at Gate.
    TInventoryData* ReceiveHeld(const std::string& hostName,
                                const std::string& userName = "Clerk") {
        InventoryDatas().Clear();
        Gate = &HoldWrites();
        return Receive(hostName, userName);
    }

    test_support::TGate* Gate = nullptr;
};

} // namespace

TEST_F(ServerTest, FlushWithNothingPendingChangesNothing) {
    int saved = 0;
    QObject::connect(Server.get(), &TInventoryAccessServer::RecordSaved, [&] { ++saved; });
    Server->Flush();
    EXPECT_EQ(Finished, 0);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(StoredFiles().empty());

    Deliver(ReportText("ws-one"));
    Server->Flush();
    Server->Flush();

    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(StoredFiles().size(), 1u);
    EXPECT_FALSE(InventoryDatas().Get(0).Modified());
    EXPECT_TRUE(Server->IsListening());
    Deliver(ReportText("ws-two"));
    EXPECT_EQ(StoredFiles().size(), 2u);
}

// A data file that cannot be written is told at once, with the file and the error, and its
// record goes again with the next group; nothing waits for the stop.
TEST_F(ServerTest, AFailedSaveIsToldAtOnceAndRetriedWithTheNextGroup) {
    // A folder in the data file's place cannot be replaced by a file. The record is in memory
    // first: a folder found when the record is loaded would be moved aside as a damaged file.
    Deliver(ReportText("ws-one", "Zero"));
    std::filesystem::remove(DataFile("ws-one"));
    std::filesystem::create_directories(DataFile("ws-one") / "taken");
    Log.clear();
    Deliver(ReportText("ws-one", "First"));
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].rfind("Unable to write file " + DataFile("ws-one").string() + ": replace ", 0),
              0u)
        << Log[0];
    TInventoryData* first = InventoryDatas().FindByHostName("ws-one");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Modified());

    std::filesystem::remove_all(DataFile("ws-one"));
    Deliver(ReportText("ws-two"));
    EXPECT_EQ(Log.size(), 1u);
    EXPECT_FALSE(first->Modified());
    EXPECT_TRUE(Contains(DataFileText("ws-one"), "UserName=First"));
    EXPECT_TRUE(Contains(DataFileText("ws-two"), "HostName=ws-two"));
}

// The report's group is still being written when the operation starts; the operation has it
// finished first, so the record is not freed under it and the newest text is what stays.
TEST_F(HeldReport, OperationsOnTheRecordsFirstFinishTheSavesOfReportsJustReceived) {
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
        TInventoryData* record = ReceiveHeld(c.HostName);
        ASSERT_TRUE(record);
        Gate->Open();

        c.Operation(*record);

        EXPECT_EQ(Finished, 1);
        EXPECT_TRUE(Contains(DataFileText(c.HostName), "UserName=" + std::string(c.StoredUser)));
    }
}

TEST_F(ServerTest, EachReportIsSignalledOnceItsRecordIsSaved) {
    std::vector<TSavedSignal> heard;
    const auto follow = [&] {
        QObject::connect(
            Server.get(), &TInventoryAccessServer::RecordSaved,
            [&](const QString& hostName, bool isNew) {
                TSavedSignal saved{hostName.toStdString(), isNew};
                saved.OnMainThread =
                    QThread::currentThread() == QCoreApplication::instance()->thread();
                for (const auto& record : InventoryDatas()) {
                    std::string text;
                    if (record->Inventory->HostName == saved.HostName && record->DataFileText(text))
                        saved.OnDisk = !record->Modified() && DataFileText(saved.HostName) == text;
                }
                heard.push_back(saved);
            });
    };
    // Nothing is heard while the group is being written.
    test_support::TGate& gate = HoldWrites();
    follow();
    ASSERT_TRUE(Receive("ws-new"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.empty());
    gate.Open();
    ASSERT_TRUE(WaitForFinished(1));

    StartWith({});
    follow();
    Deliver(ReportText("ws-new", "Manager"));
    std::ofstream(DataFile("ws-file"), std::ios::binary) << ReportText("ws-file");
    Deliver(ReportText("ws-file"));
    Deliver("not a report");
    EXPECT_EQ(heard, (std::vector<TSavedSignal>{{"ws-new", true, true, true},
                                                {"ws-new", false, true, true},
                                                {"ws-file", false, true, true}}));

    // Two reports of one new computer at once: the first makes the record.
    heard.clear();
    TAgent a(Server->Port());
    TAgent b(Server->Port());
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 2; }));
    a.Send(ReportText("ws-pair", "One"));
    b.Send(ReportText("ws-pair", "Two"));
    a.Close();
    b.Close();
    ASSERT_TRUE(WaitForFinished(Finished + 2));
    EXPECT_EQ(heard, (std::vector<TSavedSignal>{{"ws-pair", true, true, true},
                                                {"ws-pair", false, true, true}}));
}

TEST_F(HeldReport, AComputerDeletedWhileItsReportIsBeingWrittenDoesNotComeBack) {
    Deliver(ReportText("ws-gone"));
    TInventoryData* record = ReceiveHeld("ws-gone", "Newer");
    ASSERT_TRUE(record);
    Gate->Open();

    const Result<void> deleted = InventoryDatas().Delete(*record);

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
TEST_F(HeldReport, AChangeWhileItsGroupIsBeingWrittenIsSavedAtShutDown) {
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
         [this](TInventoryData& record) { EXPECT_EQ(Receive("ws-reported", "Auditor"), &record); },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HostName);
        TInventoryData* record = ReceiveHeld(c.HostName);
        ASSERT_TRUE(record);

        c.Change(*record);
        Gate->Open();
        Server->Stop();

        EXPECT_EQ(record->Modified(), c.ModifiedAfterStop);
        EXPECT_TRUE(InventoryDatas().SaveModified());
        EXPECT_FALSE(record->Modified());
        EXPECT_TRUE(Contains(DataFileText(c.HostName), "UserName=Auditor"));
        InventoryDatas().Clear();
        const auto reloaded = LoadInventoryData(c.HostName);
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->Inventory->UserName, "Auditor");
    }
}

} // namespace quillery::test
