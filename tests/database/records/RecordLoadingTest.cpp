/*
 * Covers how records get from their data files into the list: indexing names at start, reading a
 * record when it is first needed, saving without touching files that were not loaded, and moving
 * damaged files aside. The tests fill the inventory folder through reports or by hand, clear the
 * list where a restart is meant, and then look a host up or process a new report. Errors shown to
 * the user end up in a scripted interaction, where their number and text are checked.
 */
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
    // The extra program is appended with nothing but a name, so two reports for one host differ by
    // that entry. Without it the sample stays as it is.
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
    // Leaves two files: PC1 with one history group, for the added "Drawing", and PC2 with none.
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1")));
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1", "Drawing")));
    ASSERT_TRUE(ProcessInventoryStr(Report("PC2")));
    InventoryDatas().Clear();

    // Indexing takes names from the folder without building records, hence a count of 0 beside two
    // indexed names.
    IndexInventoryFolder();
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    EXPECT_EQ(InventoryDatas().IndexedCount(), 2u);
    EXPECT_TRUE(InventoryDatas().IsIndexed("PC1"));

    // The report is compared with the stored record: the history it had, and one group more.
    bool isNew = true;
    TInventoryData* record = ProcessInventoryStr(Report("PC1", "Game"), InventoryDatas(),
                                                 DeviceClassTable(), nullptr, &isNew);
    ASSERT_TRUE(record);
    // It was true before the call, so the call itself must have cleared it.
    EXPECT_FALSE(isNew);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    // A loaded record leaves the index, while PC2, which nobody asked for, stays in it.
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
    // Two events in one group: "Drawing" disappeared, which has an empty new value, and "Game" was
    // added.
    EXPECT_EQ(added(0), (std::vector<std::string>{"", "Game"}));
    EXPECT_EQ(added(1), (std::vector<std::string>{"Drawing"}));

    InventoryDatas().Clear();
    IndexInventoryFolder();
    // "Game" is missing from this report, which adds a third group to the two read back from the
    // file.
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

    // The lookup loads Busy through the index; Idle stays a mere name.
    TInventoryData* busy = InventoryDatas().FindByHostName("Busy");
    ASSERT_TRUE(busy);
    busy->Inventory->UserName = "Changed";
    busy->MarkModified();
    EXPECT_TRUE(InventoryDatas().SaveModified());

    EXPECT_EQ(TProgramFolder::Read(DataFile("Idle")), byHand);
    EXPECT_NE(TProgramFolder::Read(DataFile("Busy")).find("UserName=Changed"), std::string::npos);
    // Still one record, so saving did not load Idle along the way.
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    EXPECT_TRUE(InventoryDatas().IsIndexed("Idle"));
    // Loaded at last, it is as the file has it.
    EXPECT_EQ(InventoryDatas().FindByHostName("Idle")->Inventory->UserName, "kept");
}

TEST_F(RecordLoading, ADamagedDataFileIsMovedAsideNamedAndTheReportStartsAFreshRecord) {
    struct TCase {
        const char* Name;
        // Puts the damaged file in place; what it holds is the bytes to keep.
        std::string Bytes;
        // Puts a directory with content where the file belongs, instead of writing Bytes.
        bool Folder = false;
        const char* Reason;
    };
    // The truncated case drops the last five characters of this text, and the closing line break
    // with them.
    const std::string whole = Report("PC1", "Old program");
    // The garbage text is given its length of 10 explicitly, because it contains a zero byte at
    // which a plain C string would end.
    const std::vector<TCase> cases = {
        {"empty", "", false, "is empty"},
        {"garbage bytes", std::string("\x7f\x45\x00\xff\x12[\x01]\xfe\n", 10), false,
         "has no host name in its [General] section"},
        {"no General section", "[HW0]\r\n Class=Processor\r\n Name=Cpu\r\n", false,
         "has no host name in its [General] section"},
        {"truncated", whole.substr(0, whole.size() - 5), false, "is cut short"},
        {"a folder in its place", "", true, "cannot be read"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        InventoryDatas().Clear();
        // Takes the Damaged folder away as well, so the numbering of files moved aside starts anew
        // in each case.
        fs::remove_all(Folder.Inventory());
        fs::create_directories(Folder.Inventory());
        if (c.Folder)
            fs::create_directories(DataFile("PC1") / "inside");
        else
            TProgramFolder::Write(DataFile("PC1"), c.Bytes);
        // A file of the same name moved aside before stays as it is.
        TProgramFolder::Write(Damaged("PC1.ini"), "earlier");
        // The interaction collects over all cases, so the count is taken relative to this one: the
        // second case starts at 1 and expects 2 errors.
        const std::size_t callsBefore = User.Calls().size();

        TInventoryData* record = ProcessInventoryStr(Report("PC1", "New program"));

        ASSERT_TRUE(record);
        // Nothing could be read from the old file, so there was nothing to compare the report
        // with.
        EXPECT_EQ(record->History.Count(), 0u);
        EXPECT_NE(TProgramFolder::Read(DataFile("PC1")).find("Name=New program"),
                  std::string::npos);
        EXPECT_EQ(TProgramFolder::Read(Damaged("PC1.ini")), "earlier");
        // PC1.ini is already taken in the Damaged folder, so the number goes before the extension.
        // A directory is moved whole, with what is in it.
        if (c.Folder)
            EXPECT_TRUE(fs::is_directory(Damaged("PC1.1.ini") / "inside"));
        else
            EXPECT_EQ(TProgramFolder::Read(Damaged("PC1.1.ini")), c.Bytes);
        const std::vector<std::string> errors = User.Texts("error");
        ASSERT_EQ(errors.size(), callsBefore + 1);
        // The message has to name the damaged file, the reason and the place it was moved to.
        EXPECT_NE(errors.back().find(DataFile("PC1").string()), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(c.Reason), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(Damaged("PC1.1.ini").string()), std::string::npos)
            << errors.back();
    }
}

TEST_F(RecordLoading, ADamagedFileThatCannotBeMovedAsideIsKeptAndItsReportDropped) {
    TProgramFolder::Write(DataFile("PC1"), "");
    // A file where the folder for damaged files would go.
    TProgramFolder::Write(Folder.Inventory() / "Damaged", "in the way");

    // Saving a fresh record would overwrite the damaged file that could not be moved, so the
    // report is given up instead.
    EXPECT_EQ(ProcessInventoryStr(Report("PC1")), nullptr);

    EXPECT_EQ(TProgramFolder::Read(DataFile("PC1")), "");
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    ASSERT_EQ(User.Texts("error").size(), 1u);
    EXPECT_NE(User.Texts("error")[0].find("could not be moved aside"), std::string::npos);
}

} // namespace
} // namespace quillery
