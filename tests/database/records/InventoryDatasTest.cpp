/*
 * Exercises the list of inventory records in three respects: finishing saves still held back on
 * the writing thread, finding the right record after removals, and deleting a record together with
 * its data file. The pending-save tests change a record, submit its save to a thread stopped at a
 * gate, run one list operation, and then look at the flush count, the list and the .ini file. The
 * gate opens in the flush alone, so an operation that skips it is seen at once. The lookup and
 * delete tests add records directly, without reports, and mostly compare addresses, counts and
 * files.
 */
#include "database/records/InventoryDatas.h"

#include "database/DatabaseTestSupport.h"
#include "database/records/GroupSaver.h"
#include "database/records/InventoryLoading.h"
#include "database/records/ReportProcessing.h"
#include "support/Gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

// The user name serves as a marker: reading it back from the data file tells which state of a
// record was written last.
std::string Report(const std::string& hostName, const std::string& userName) {
    auto inventory = test::SampleInventory(hostName);
    inventory->UserName = userName;
    return inventory->RenderReport();
}

// Stands in for the receiving server: groups go to the real writing thread but wait at a gate
// there until the list flushes them.
class THeldSaves : public TPendingSaves {
public:
    // Every member is built before the body attaches this object, because the list may call Flush
    // from then on.
    explicit THeldSaves(TInventoryDatas& datas)
        : Datas(datas), Saver(nullptr, [this](TRecordSaveGroup& group) {
              // Waiting comes before the write, so the file keeps its previous text until Flush
              // opens the gate.
              Gate.Wait();
              group.Write();
          }) {
        Datas.AttachPendingSaves(*this);
    }
    ~THeldSaves() override {
        // A group still waiting at the gate would never be written, so the gate is opened here
        // even if the test's operation did not flush. Detaching comes after that and before the
        // members go, so the list is not left with a destroyed object.
        Flush();
        Datas.DetachPendingSaves(*this);
    }
    // The list and the writing function both refer to this very object, so a copy could not take
    // its place.
    THeldSaves(const THeldSaves&) = delete;
    THeldSaves& operator=(const THeldSaves&) = delete;

    // Takes no ownership: the record has to stay alive until Flush has finished its group.
    void Hold(TInventoryData& record) {
        auto group = std::make_unique<TRecordSaveGroup>();
        group->Add(record);
        Held.push_back(&record);
        Saver.Submit(std::move(group));
    }
    // Opening the gate must come before WaitUntilWritten, which would otherwise wait for a group
    // that is itself waiting at the gate. Finish then runs here, on the thread that called Flush,
    // after the writing is over.
    void Flush() override {
        ++Flushes;
        // The result is joined to the earlier one, so a single missing record keeps the flag false
        // through later flushes.
        for (const TInventoryData* record : Held)
            ListedWhenFlushed = ListedWhenFlushed && Datas.IndexOf(record) >= 0;
        // Forgotten at once, because the operation may free these records right after the flush,
        // and the destructor's flush must not look for them again.
        Held.clear();
        Gate.Open();
        Saver.WaitUntilWritten();
        for (const auto& group : Saver.TakeWritten())
            group->Finish();
    }

    int Flushes = 0;
    // Whether every held record was still in the list when its save was finished.
    bool ListedWhenFlushed = true;

private:
    TInventoryDatas& Datas;
    // Declared before Saver, so it is built earlier and destroyed later than the saver whose
    // writing function waits on it.
    test_support::TGate Gate;
    TGroupSaver Saver;
    std::vector<TInventoryData*> Held;
};

class InventoryDatasPending : public test::DatabaseTest {
protected:
    // Cuts the value out of the stored text. The key with its leading space and equals sign is 10
    // characters long: found at 40, with the line break at 54, the value starts at 50 and has 54 -
    // 40 - 10 = 4 characters, as in "Held". A file without the key gives an empty string.
    std::string StoredUser(const std::string& hostName) const {
        const std::string text = TProgramFolder::Read(Folder.Inventory() / (hostName + ".ini"));
        const std::size_t start = text.find(" UserName=");
        return start == std::string::npos
                   ? std::string()
                   : text.substr(start + 10, text.find("\r\n", start) - start - 10);
    }
};

// Each operation frees, replaces or writes a record whose save is still held: the held save is
// finished first, while the record is still listed, and the file ends with the newest text.
TEST_F(InventoryDatasPending, OperationsOnRecordsFinishTheSavesHeldForThemFirst) {
    struct TCase {
        const char* Name;
        std::function<void(TInventoryDatas&, TInventoryData&)> Operation;
        const char* StoredUser;
    };
    // The first three cases just take the record out of the list, so the held text is the last one
    // written. The other two bring a newer user name, which must reach the file after the held
    // one.
    const std::vector<TCase> cases = {
        {"Clear", [](TInventoryDatas& datas, TInventoryData&) { datas.Clear(); }, "Held"},
        {"Remove",
         [](TInventoryDatas& datas, TInventoryData& record) {
             datas.Remove(static_cast<std::size_t>(datas.IndexOf(&record)));
         },
         "Held"},
        {"Put",
         [](TInventoryDatas& datas, TInventoryData& record) {
             datas.Put(static_cast<std::size_t>(datas.IndexOf(&record)),
                       std::make_unique<TInventoryData>());
         },
         "Held"},
        {"SaveModified",
         [](TInventoryDatas& datas, TInventoryData& record) {
             record.Inventory->UserName = "Edited";
             record.MarkModified();
             datas.SaveModified();
         },
         "Edited"},
        {"ProcessInventory",
         [](TInventoryDatas& datas, TInventoryData&) {
             ProcessInventoryStr(Report("PC1", "Reported"), datas);
         },
         "Reported"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        InventoryDatas().Clear();
        // From the second case on, a PC1.ini is left over from the case before; this report puts
        // the stored user name back to "Arrived".
        TInventoryData* record = ProcessInventoryStr(Report("PC1", "Arrived"));
        ASSERT_TRUE(record);
        {
            THeldSaves saves(InventoryDatas());
            // Changed after the report was saved, so the file still says "Arrived" until the held
            // save gets through.
            record->Inventory->UserName = "Held";
            saves.Hold(*record);

            c.Operation(InventoryDatas(), *record);

            // Read inside the scope, because the destructor adds a flush of its own.
            EXPECT_EQ(saves.Flushes, 1);
            EXPECT_TRUE(saves.ListedWhenFlushed);
        }
        // Read after the scope has ended, when no group can still be waiting at the gate.
        EXPECT_EQ(StoredUser("PC1"), c.StoredUser);
    }
}

// The computer's newer report is still waiting to be written when it is deleted.
TEST_F(InventoryDatasPending, ADeletedComputerDoesNotComeBack) {
    TInventoryData* record = ProcessInventoryStr(Report("PC1", "Arrived"));
    ASSERT_TRUE(record);
    ASSERT_TRUE(ProcessInventoryStr(Report("PC2", "Other")));
    {
        THeldSaves saves(InventoryDatas());
        record->Inventory->UserName = "Newer";
        saves.Hold(*record);

        const Result<void> deleted = InventoryDatas().Delete(*record);

        EXPECT_TRUE(deleted.Ok()) << deleted.Error().Text;
        // The number of flushes is left open here; what counts is that one came before the record
        // went.
        EXPECT_GE(saves.Flushes, 1);
        EXPECT_TRUE(saves.ListedWhenFlushed);
    }
    // A held save written after the deletion would have created this file again.
    EXPECT_FALSE(std::filesystem::exists(Folder.Inventory() / "PC1.ini"));
    // A lookup that misses in the list also tries the folder, so this covers both places.
    EXPECT_EQ(InventoryDatas().FindByHostName("PC1"), nullptr);

    // Started again: only the other computer is there.
    InventoryDatas().Clear();
    LoadInventoryDatas();
    ASSERT_EQ(InventoryDatas().Count(), 1u);
    EXPECT_EQ(InventoryDatas().Get(0).Inventory->HostName, "PC2");
}

TEST_F(InventoryDatasPending, NothingHeldAndNothingAttachedLeavesTheListAsItIs) {
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1", "Arrived")));
    // With nothing attached there is nobody to call. The second call below must reach the attached
    // object although it holds no save, and the third follows its destruction.
    InventoryDatas().FlushPendingSaves();
    {
        THeldSaves saves(InventoryDatas());
        InventoryDatas().FlushPendingSaves();
        EXPECT_EQ(saves.Flushes, 1);
    }
    // Detached: the list no longer calls it.
    InventoryDatas().FlushPendingSaves();
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    EXPECT_EQ(StoredUser("PC1"), "Arrived");
}

class InventoryDatasList : public test::DatabaseTest {
protected:
    // Bypasses report processing, so no data file is written, and returns the record now owned by
    // the list for comparing addresses.
    TInventoryData& AddNamed(const std::string& hostName) {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->HostName = hostName;
        return InventoryDatas().Add(std::move(record));
    }
};

// None of these records has a data file, so a lookup that misses finds nothing at all.
TEST_F(InventoryDatasList, RemoveKeepsEveryLaterLookupRight) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
    // First, middle and last of five. Removing index 2 moves D from 3 to 2 and E from 4 to 3, so a
    // position remembered from before the removal would point one too far.
    for (const std::size_t removed : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(removed);
        InventoryDatas().Clear();
        std::vector<TInventoryData*> records;
        for (const std::string& name : names)
            records.push_back(&AddNamed(name));
        // Looking every name up beforehand gives the list the chance to remember positions that
        // the removal then makes wrong.
        for (const std::string& name : names)
            ASSERT_TRUE(InventoryDatas().FindByHostName(name));

        InventoryDatas().Remove(removed);

        ASSERT_EQ(InventoryDatas().Count(), names.size() - 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i == removed)
                EXPECT_EQ(InventoryDatas().FindByHostName(names[i]), nullptr);
            else
                EXPECT_EQ(InventoryDatas().FindByHostName(names[i]), records[i]) << names[i];
        }
        // Both a new name and the removed one are added, and the latter must lead to its new
        // record.
        TInventoryData& added = AddNamed("F");
        TInventoryData& again = AddNamed(names[removed]);
        EXPECT_EQ(InventoryDatas().FindByHostName("F"), &added);
        EXPECT_EQ(InventoryDatas().FindByHostName(names[removed]), &again);
        for (std::size_t i = 0; i < InventoryDatas().Count(); ++i) {
            TInventoryData& record = InventoryDatas().Get(i);
            EXPECT_EQ(InventoryDatas().FindByHostName(record.Inventory->HostName), &record);
            EXPECT_EQ(InventoryDatas().IndexOf(&record), static_cast<int>(i));
        }
    }
}

TEST_F(InventoryDatasList, DeleteTakesTheDataFileAndThenTheRecord) {
    struct TCase {
        const char* Name;
        const char* HostName;
        // Prepares the files around the record.
        std::function<void(const TProgramFolder&, TInventoryData&)> Prepare;
        // Whether Delete must succeed. If it fails, the record has to stay in the list.
        bool Deleted;
    };
    const std::vector<TCase> cases = {
        {"saved", "PC1", [](const TProgramFolder&, TInventoryData& record) { record.Save(); },
         true},
        {"never saved", "PC1", [](const TProgramFolder&, TInventoryData&) {}, true},
        {"host name that is a path", "../Outside",
         [](const TProgramFolder& folder, TInventoryData&) {
             // This is where "../Outside.ini" leads from the inventory folder. The record must go
             // while this file stays.
             TProgramFolder::Write(folder.Root / "Outside.ini", "kept");
         },
         true},
        {"file that cannot be deleted", "PC1",
         [](const TProgramFolder& folder, TInventoryData&) {
             // A directory with something in it is not removed by a plain file deletion, which
             // makes Delete fail.
             std::filesystem::create_directories(folder.Inventory() / "PC1.ini" / "inside");
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        InventoryDatas().Clear();
        // Starts from an empty folder, so nothing saved by one case can decide the next.
        std::filesystem::remove_all(Folder.Inventory());
        std::filesystem::create_directories(Folder.Inventory());
        // The record sits between two others, at index 1 of 3, so removing the wrong one shows in
        // the lookups below.
        AddNamed("Before");
        TInventoryData& record = AddNamed(c.HostName);
        AddNamed("After");
        c.Prepare(Folder, record);

        const Result<void> deleted = InventoryDatas().Delete(record);

        EXPECT_EQ(deleted.Ok(), c.Deleted);
        EXPECT_EQ(InventoryDatas().Count(), c.Deleted ? 2u : 3u);
        EXPECT_EQ(InventoryDatas().FindByHostName(c.HostName) != nullptr, !c.Deleted);
        EXPECT_TRUE(InventoryDatas().FindByHostName("After"));
        if (c.Deleted)
            EXPECT_FALSE(std::filesystem::is_regular_file(Folder.Inventory() / "PC1.ini"));
        else
            EXPECT_NE(deleted.Error().Text.find("PC1.ini"), std::string::npos);
    }
    // The loop empties just the inventory folder, so the file from the path case is still there to
    // be checked.
    EXPECT_EQ(TProgramFolder::Read(Folder.Root / "Outside.ini"), "kept");
}

} // namespace
} // namespace quillery
