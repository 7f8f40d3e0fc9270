#include "database/records/InventoryLoading.h"

#include "database/DatabaseTestSupport.h"
#include "database/records/ReportProcessing.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test::TProgramFolder;

class RecordLoading : public test::DatabaseTest {
protected:
    static std::string Report(const std::string& hostName, const std::string& extraSoftware = "") {
        auto inventory = test::SampleInventory(hostName);
        if (!extraSoftware.empty())
            inventory->Software.push_back({extraSoftware, "", "", ""});
        return inventory->RenderReport();
    }
    fs::path DataFile(const std::string& hostName) const {
        return Folder.Inventory() / (hostName + ".ini");
    }
    fs::path Damaged(const std::string& name) const {
        return Folder.Inventory() / "Damaged" / name;
    }

    test_support::TScriptedInteraction User;
};

TEST_F(RecordLoading, AtStartOnlyTheHostNamesAreKnownAndARecordIsReadAtItsFirstReport) {
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1")));
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1", "Drawing")));
    ASSERT_TRUE(ProcessInventoryStr(Report("PC2")));
    InventoryDatas().Clear();

    IndexInventoryFolder();
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    EXPECT_EQ(InventoryDatas().IndexedCount(), 2u);
    EXPECT_TRUE(InventoryDatas().IsIndexed("PC1"));

    // The report is compared with the stored record: the history it had, and one group more.
    bool isNew = true;
    TInventoryData* record = ProcessInventoryStr(Report("PC1", "Game"), InventoryDatas(),
                                                 DeviceClassTable(), nullptr, &isNew);
    ASSERT_TRUE(record);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    EXPECT_FALSE(InventoryDatas().IsIndexed("PC1"));
    EXPECT_TRUE(InventoryDatas().IsIndexed("PC2"));
    ASSERT_EQ(record->History.Count(), 2u);
    // Newest first: "Game" came in place of "Drawing", which had come before.
    const auto added = [&](std::size_t group) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < record->History.Get(group).Count(); ++i)
            names.push_back(record->History.Get(group).Get(i).NewValue);
        return names;
    };
    EXPECT_EQ(added(0), (std::vector<std::string>{"", "Game"}));
    EXPECT_EQ(added(1), (std::vector<std::string>{"Drawing"}));

    InventoryDatas().Clear();
    IndexInventoryFolder();
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1")));
    EXPECT_EQ(InventoryDatas().FindByHostName("PC1")->History.Count(), 3u);
    EXPECT_TRUE(User.Calls().empty());
}

TEST_F(RecordLoading, SavingTheChangedRecordsLeavesTheFilesOfRecordsNotLoaded) {
    // Laid out by hand: a save would write it in the store's own layout.
    const std::string byHand = "[General]\r\nHostName=Idle\r\nUserName=kept\r\n";
    TProgramFolder::Write(DataFile("Idle"), byHand);
    ASSERT_TRUE(ProcessInventoryStr(Report("Busy")));
    InventoryDatas().Clear();
    IndexInventoryFolder();

    TInventoryData* busy = InventoryDatas().FindByHostName("Busy");
    ASSERT_TRUE(busy);
    busy->Inventory->UserName = "Changed";
    busy->MarkModified();
    EXPECT_TRUE(InventoryDatas().SaveModified());

    EXPECT_EQ(TProgramFolder::Read(DataFile("Idle")), byHand);
    EXPECT_NE(TProgramFolder::Read(DataFile("Busy")).find("UserName=Changed"), std::string::npos);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    EXPECT_TRUE(InventoryDatas().IsIndexed("Idle"));
    // Loaded at last, it is as the file has it.
    EXPECT_EQ(InventoryDatas().FindByHostName("Idle")->Inventory->UserName, "kept");
}

} // namespace
} // namespace quillery
