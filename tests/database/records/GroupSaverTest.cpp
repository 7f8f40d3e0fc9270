#include "database/records/GroupSaver.h"

#include "database/DatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

class GroupSaver : public test::DatabaseTest {
protected:
    std::unique_ptr<TRecordSaveGroup> GroupOf(const std::string& hostName, double time) {
        auto& record = Records.emplace_back(std::make_unique<TInventoryData>());
        record->AssignInventory(test::SampleInventory(hostName));
        record->UpdateTime = time;
        auto group = std::make_unique<TRecordSaveGroup>();
        group->Add(*record);
        return group;
    }
    std::string FileText(const std::string& hostName) const {
        return TProgramFolder::Read(Folder.Inventory() / (hostName + ".ini"));
    }

    std::vector<std::unique_ptr<TInventoryData>> Records;
};

TEST_F(GroupSaver, GroupsComeBackWrittenInTheOrderHandedOver) {
    TGroupSaver saver(nullptr);
    std::vector<const TRecordSaveGroup*> handed;
    for (int i = 0; i < 5; ++i) {
        auto group = GroupOf(i % 2 ? "PC1" : "PC2", 40000 + i);
        handed.push_back(group.get());
        saver.Submit(std::move(group));
    }
    saver.WaitUntilWritten();
    const auto written = saver.TakeWritten();

    ASSERT_EQ(written.size(), handed.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].get(), handed[i]);
        EXPECT_TRUE(written[i]->Finish());
    }
    for (const auto& record : Records)
        EXPECT_FALSE(record->Modified);
    // Each file holds its last group's text.
    EXPECT_EQ(FileText("PC1"), [&] {
        std::string text;
        Records[3]->DataFileText(text);
        return text;
    }());
    EXPECT_TRUE(saver.TakeWritten().empty());
}

TEST_F(GroupSaver, GroupsHandedOverAreWrittenBeforeTheSaverGoes) {
    {
        TGroupSaver saver(nullptr);
        saver.Submit(GroupOf("PC1", 40000));
        saver.Submit(GroupOf("PC2", 40000));
    }
    EXPECT_NE(FileText("PC1"), "");
    EXPECT_NE(FileText("PC2"), "");
}

} // namespace
} // namespace quillery
