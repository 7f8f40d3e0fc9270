/*
 * Checks that a saver writes submitted record groups apart from the calling thread and hands them
 * back in order, without losing edits made meanwhile. The tests submit a group, wait until it is
 * written, take it back and call Finish, which settles whether its records still count as
 * modified. A group writes the text its record had on joining, so a later edit needs another save.
 */
#include "database/records/GroupSaver.h"

#include "database/DatabaseTestSupport.h"
#include "support/Gate.h"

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
        // The reference is to the vector's element and holds until the next emplace_back, so it is
        // not kept beyond this call.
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

    // Keeps the records alive until their groups finish. They are held by pointer so that growth
    // of the vector does not move them.
    std::vector<std::unique_ptr<TInventoryData>> Records;
};

TEST_F(GroupSaver, GroupsComeBackWrittenInTheOrderHandedOver) {
    TGroupSaver saver(nullptr);
    std::vector<const TRecordSaveGroup*> handed;
    for (int i = 0; i < 5; ++i) {
        auto group = GroupOf(i % 2 ? "PC1" : "PC2", 40000 + i);
        // The address is noted before the move empties the pointer, so the groups that come back
        // can be compared by identity.
        handed.push_back(group.get());
        saver.Submit(std::move(group));
    }
    // Without the wait, TakeWritten could return just the groups written so far.
    saver.WaitUntilWritten();
    const auto written = saver.TakeWritten();

    ASSERT_EQ(written.size(), handed.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].get(), handed[i]);
        EXPECT_TRUE(written[i]->Finish());
    }
    for (const auto& record : Records)
        EXPECT_FALSE(record->Modified());
    // Each file holds its last group's text.
    EXPECT_EQ(FileText("PC1"), [&] {
        std::string text;
        // Odd rounds save PC1, so the last PC1 record is number 3, with the time 40003.
        Records[3]->DataFileText(text);
        return text;
    }());
    // Taking the groups hands them over, so a second call finds none.
    EXPECT_TRUE(saver.TakeWritten().empty());
}

// The block ends without WaitUntilWritten, so the saver's destructor has to write what is still
// queued.
TEST_F(GroupSaver, GroupsHandedOverAreWrittenBeforeTheSaverGoes) {
    {
        TGroupSaver saver(nullptr);
        saver.Submit(GroupOf("PC1", 40000));
        saver.Submit(GroupOf("PC2", 40000));
    }
    EXPECT_NE(FileText("PC1"), "");
    EXPECT_NE(FileText("PC2"), "");
}

std::string StoredUser(const std::string& text) {
    // The searched text is 10 characters long, hence the offsets: a line " UserName=Grouped" gives
    // Grouped. A text without the key gives an empty string.
    const std::size_t start = text.find(" UserName=");
    return start == std::string::npos
               ? std::string()
               : text.substr(start + 10, text.find("\r\n", start) - start - 10);
}

// A record is edited at some point between joining a group and the group's finish; the edit is
// not in the file, so the record must stay Modified and reach the disk at the next save.
TEST_F(GroupSaver, AnEditBeforeItsGroupFinishesStaysModifiedAndIsSavedNext) {
    enum class TEdit { None, WhileWaitingToBeWritten, AfterWrittenBeforeFinished };
    for (const TEdit when :
         {TEdit::None, TEdit::WhileWaitingToBeWritten, TEdit::AfterWrittenBeforeFinished}) {
        SCOPED_TRACE(static_cast<int>(when));
        InventoryDatas().Clear();
        TInventoryData& record = InventoryDatas().Add(std::make_unique<TInventoryData>());
        record.AssignInventory(test::SampleInventory("PC1"));
        record.Inventory->UserName = "Grouped";
        const auto edit = [&] {
            record.Inventory->UserName = "Edited";
            record.MarkModified();
        };
        // Declared before the saver so that it outlives it, since the write function waits on it.
        test_support::TGate gate;
        // Holding the write at the gate makes sure that an edit made before Open really precedes
        // the write.
        TGroupSaver saver(nullptr, [&](TRecordSaveGroup& group) {
            gate.Wait();
            group.Write();
        });
        auto group = std::make_unique<TRecordSaveGroup>();
        group->Add(record);
        saver.Submit(std::move(group));
        if (when == TEdit::WhileWaitingToBeWritten)
            edit();
        gate.Open();
        saver.WaitUntilWritten();
        if (when == TEdit::AfterWrittenBeforeFinished)
            edit();
        for (const auto& written : saver.TakeWritten())
            EXPECT_TRUE(written->Finish());

        EXPECT_EQ(record.Modified(), when != TEdit::None);
        // Even the edit made before the write is missing here, because the text was taken when the
        // record joined the group.
        EXPECT_EQ(StoredUser(FileText("PC1")), "Grouped");
        EXPECT_TRUE(InventoryDatas().SaveModified());
        EXPECT_FALSE(record.Modified());
        EXPECT_EQ(StoredUser(FileText("PC1")), when == TEdit::None ? "Grouped" : "Edited");
    }
}

TEST_F(GroupSaver, ARecordInTwoGroupsStaysModifiedUntilTheLaterFinishes) {
    TInventoryData& record = InventoryDatas().Add(std::make_unique<TInventoryData>());
    record.AssignInventory(test::SampleInventory("PC1"));
    TRecordSaveGroup first;
    first.Add(record);
    // Changed between the two joins, so the groups carry different texts and the file shows which
    // was written last.
    record.Inventory->UserName = "Second";
    TRecordSaveGroup second;
    second.Add(record);

    first.Write();
    second.Write();
    EXPECT_TRUE(first.Finish());
    // The first group's text is already outdated, so its finish must not clear the mark while the
    // second is pending.
    EXPECT_TRUE(record.Modified());
    EXPECT_TRUE(second.Finish());
    EXPECT_FALSE(record.Modified());
    EXPECT_EQ(StoredUser(FileText("PC1")), "Second");
}

} // namespace
} // namespace quillery
