#include "database/records/InventoryDatas.h"

#include "database/DatabaseTestSupport.h"
#include "database/records/RecordSaveGroup.h"
#include "database/records/ReportProcessing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

std::string Report(const std::string& hostName, const std::string& userName) {
    auto inventory = test::SampleInventory(hostName);
    inventory->UserName = userName;
    return inventory->RenderReport();
}

// Stands in for the receiving server: saves of records held back until the list flushes them.
class THeldSaves : public TPendingSaves {
public:
    explicit THeldSaves(TInventoryDatas& datas) : Datas(datas) { Datas.AttachPendingSaves(*this); }
    ~THeldSaves() override {
        Flush();
        Datas.DetachPendingSaves(*this);
    }
    THeldSaves(const THeldSaves&) = delete;
    THeldSaves& operator=(const THeldSaves&) = delete;

    void Hold(TInventoryData& record) {
        Group.Add(record);
        Held.push_back(&record);
    }
    void Flush() override {
        ++Flushes;
        for (const TInventoryData* record : Held)
            ListedWhenFlushed = ListedWhenFlushed && Datas.IndexOf(record) >= 0;
        Held.clear();
        Group.Commit();
    }

    int Flushes = 0;
    // Whether every held record was still in the list when its save was finished.
    bool ListedWhenFlushed = true;

private:
    TInventoryDatas& Datas;
    TRecordSaveGroup Group;
    std::vector<TInventoryData*> Held;
};

class InventoryDatasPending : public test::DatabaseTest {
protected:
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
        TInventoryData* record = ProcessInventoryStr(Report("PC1", "Arrived"));
        ASSERT_TRUE(record);
        {
            THeldSaves saves(InventoryDatas());
            record->Inventory->UserName = "Held";
            saves.Hold(*record);

            c.Operation(InventoryDatas(), *record);

            EXPECT_EQ(saves.Flushes, 1);
            EXPECT_TRUE(saves.ListedWhenFlushed);
        }
        EXPECT_EQ(StoredUser("PC1"), c.StoredUser);
    }
}

TEST_F(InventoryDatasPending, NothingHeldAndNothingAttachedLeavesTheListAsItIs) {
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1", "Arrived")));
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
    TInventoryData& AddNamed(const std::string& hostName) {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->HostName = hostName;
        return InventoryDatas().Add(std::move(record));
    }
};

// None of these records has a data file, so a lookup that misses finds nothing at all.
TEST_F(InventoryDatasList, RemoveKeepsEveryLaterLookupRight) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
    for (const std::size_t removed : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(removed);
        InventoryDatas().Clear();
        std::vector<TInventoryData*> records;
        for (const std::string& name : names)
            records.push_back(&AddNamed(name));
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

} // namespace
} // namespace quillery
