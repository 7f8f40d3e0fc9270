// A process killed while it saves data files, one by one or as a group, leaves every file whole:
// the old one or the new one.
#include "database/DatabaseTestSupport.h"
#include "database/records/InventoryLoading.h"
#include "database/records/RecordSaveGroup.h"
#include "support/ChildProcess.h"
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

const std::vector<std::string> HostNames = {"PC1", "PC2", "PC3", "PC4"};

// Two versions of a record that differ in size and content.
std::unique_ptr<TInventoryData> Version(const std::string& hostName, bool newer) {
    auto record = std::make_unique<TInventoryData>();
    record->AssignInventory(test::SampleInventory(hostName));
    const int count = newer ? 400 : 40;
    for (int i = 0; i < count; ++i)
        record->Inventory->Software.push_back(
            {(newer ? "New program " : "Old program ") + std::to_string(i), "1.0", "Maker", ""});
    record->UpdateTime = newer ? 40000.5 : 30000.25;
    return record;
}

// Saves every host's record in the given version, as a group or one record after another.
void SaveVersions(bool newer, bool grouped) {
    std::vector<std::unique_ptr<TInventoryData>> records;
    TRecordSaveGroup group;
    for (const std::string& hostName : HostNames) {
        records.push_back(Version(hostName, newer));
        if (grouped)
            group.Add(*records.back());
        else
            records.back()->Save();
    }
    group.Commit();
}

class DataFileCrash : public test::DatabaseTest {
protected:
    std::string FileText(const std::string& hostName) const {
        return TProgramFolder::Read(Folder.Inventory() / (hostName + ".ini"));
    }
    void SaveAll(bool newer) {
        for (const std::string& hostName : HostNames)
            ASSERT_TRUE(Version(hostName, newer)->Save());
    }
};

TEST_F(DataFileCrash, EveryDataFileIsOldOrNewAfterAKill) {
    std::map<std::string, std::string> older, newer;
    SaveAll(true);
    for (const std::string& hostName : HostNames)
        newer[hostName] = FileText(hostName);
    SaveAll(false);
    for (const std::string& hostName : HostNames)
        older[hostName] = FileText(hostName);

    std::mt19937 random(std::random_device{}());
    int newerSeen = 0;
    for (int round = 0; round < 50; ++round) {
        const std::string before = FileText(HostNames[0]);
        const bool grouped = round % 2 == 1;
        test_support::TChildProcess child([grouped] {
            for (bool version = true;; version = !version)
                SaveVersions(version, grouped);
        });
        // Let the child get through its first file, then kill it at a random moment.
        for (int wait = 0; wait < 5000 && FileText(HostNames[0]) == before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ASSERT_TRUE(child.Kill()) << "the child ended by itself";

        for (const std::string& hostName : HostNames) {
            const std::string text = FileText(hostName);
            ASSERT_TRUE(text == older[hostName] || text == newer[hostName])
                << hostName << " is neither version after round " << round
                << (grouped ? " (group save, " : " (") << text.size() << " bytes)";
            newerSeen += text == newer[hostName];
            const auto loaded = LoadInventoryData(hostName);
            ASSERT_TRUE(loaded) << hostName;
            EXPECT_EQ(DateTimeToText(loaded->UpdateTime),
                      DateTimeToText(text == newer[hostName] ? 40000.5 : 30000.25));
        }
    }
    EXPECT_GT(newerSeen, 0);

    LoadInventoryDatas();
    EXPECT_EQ(InventoryDatas().Count(), HostNames.size());
}

} // namespace
} // namespace quillery
