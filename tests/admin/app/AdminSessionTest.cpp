/*
 * Runs an administrator session inside the test process and checks what it registers, saves,
 * imports and lists. The fixture points QUILLERY_HOME at a scratch folder before it starts the
 * session, so records and Inventory.ini land there. The tests then work on the process-wide tables
 * behind DeviceClassTable() and InventoryDatas(), which ending and restarting a session empties
 * and indexes again from the files. Reports come in as text through ProcessInventoryStr or as
 * files through ImportFolder, and results are read back from the tables or the disk.
 */
#include "QuillboxProcess.h"

#include "admin/app/AdminSession.h"
#include "admin/app/RecordList.h"
#include "admin/core/FolderImport.h"
#include "database/records/InventoryDatas.h"
#include "database/records/ReportProcessing.h"
#include "engine/DeviceClasses.h"
#include "engine/MachineSelection.h"
#include "support/Environment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;
using namespace quillery;
using namespace quillery::test_support;

namespace {

// Builds the smallest report used here: one General section with CRLF line ends. The host name
// also decides which data file the record is saved to.
std::string Report(const std::string& hostName, const std::string& userName) {
    return "[General]\r\n UserName=" + userName + "\r\n HostName=" + hostName + "\r\n";
}

// A session on a program folder of its own, ended by the test or at tear-down.
class AdminSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        TheMachine = CreateMachine(error);
        ASSERT_TRUE(TheMachine) << error;
        StartAdminSession(*TheMachine);
    }
    // googletest calls this even when SetUp stopped at its assertion, so the session may end here
    // without having started. A test that ends the session itself starts another one first.
    void TearDown() override { EndAdminSession(); }

    TProgramFolder Folder{"session"};
    // Members are built in the order they are declared, and this one needs Folder.Home(), so
    // Folder must stay above it.
    TScopedVariable Home{"QUILLERY_HOME", Folder.Home().string()};
    TScopedVariable NoMachine{"QUILLERY_MACHINE", std::nullopt};
    std::unique_ptr<Machine> TheMachine;
};

TEST_F(AdminSession, RegistersEveryDeviceClassWithCaptionImageAndAliases) {
    TDeviceClassTable& table = DeviceClassTable();
    // Must stop the test on a mismatch, because the loop uses the same index for
    // DeviceClassIdentifiers.
    ASSERT_EQ(table.Count(), DeviceClassIdentifiers.size());
    for (std::size_t i = 0; i < table.Count(); ++i)
        EXPECT_EQ(table.At(i).Identifier, DeviceClassIdentifiers[i]);
    EXPECT_EQ(table.Get("Monitor").Caption, "Monitors");
    EXPECT_EQ(table.Get("BIOS").Caption, "BIOS");
    EXPECT_EQ(table.Get("BIOS").ImageIndex, 30);
    EXPECT_EQ(table.Get("LocalPrinter").Caption, "Local printers");
    EXPECT_EQ(table.Get("NetPrinter").ImageIndex, 29);
    // An alias leads to the entry of another name: "sbp2" finds the class 1394, and "HID" finds
    // HIDClass. The null check has to stop the test before the pointer is used.
    ASSERT_NE(table.FindClassByName("sbp2"), nullptr);
    EXPECT_EQ(table.FindClassByName("sbp2")->Identifier, "1394");
    ASSERT_NE(table.FindClassByName("HID"), nullptr);
    EXPECT_EQ(table.FindClassByName("HID")->Identifier, "HIDClass");
}

TEST_F(AdminSession, EndSavesRecordsChangedInMemoryAndTheConfiguration) {
    TInventoryData* record = ProcessInventoryStr(Report("WS-1", "clerk"));
    ASSERT_NE(record, nullptr);
    record->Inventory->UserName = "auditor";
    // The user name was assigned straight to the field, so the record is marked here to count as
    // changed when the session ends.
    record->MarkModified();

    EXPECT_TRUE(EndAdminSession());
    EXPECT_NE(ReadFile(Folder.DataFile("WS-1")).find("UserName=auditor"), std::string::npos);
    EXPECT_NE(ReadFile(Folder.Home() / "Inventory.ini").find("[Config]"), std::string::npos);

    // The next start knows the record by its file's name and reads it when it is needed.
    StartAdminSession(*TheMachine);
    // Has to come before FindByHostName, which loads the record. Until then the name is indexed
    // but no record is in memory.
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    EXPECT_TRUE(InventoryDatas().IsIndexed("WS-1"));
    const TInventoryData* again = InventoryDatas().FindByHostName("WS-1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Inventory->UserName, "auditor");
}

TEST_F(AdminSession, ImportTakesTheReportFilesOfTheFolderOnly) {
    const fs::path drop = Folder.Path() / "drop";
    // A folder whose name ends in .ini, to show that the extension alone does not make an entry a
    // report.
    fs::create_directories(drop / "nested.ini");
    WriteFile(drop / "b.INI", Report("WS-B", "bee"));
    WriteFile(drop / "a.ini", Report("WS-A", "ay"));
    WriteFile(drop / "notes.ini", "[Notes]\r\n Text=no report\r\n");
    WriteFile(drop / "c.txt", Report("WS-C", "sea"));

    const std::string names = ImportFolder(drop.string());
    // The names come back sorted, although b.INI was written first, and the upper-case extension
    // counts. notes.ini is left out for want of a report, while c.txt holds a good one and is left
    // out for its extension.
    EXPECT_EQ(names, "WS-A, WS-B");
    EXPECT_TRUE(fs::exists(Folder.DataFile("WS-A")));
    EXPECT_FALSE(fs::exists(Folder.DataFile("WS-C")));
    EXPECT_EQ(ImportResultMessage(names),
              "Import complete successfully.\r\nInformation about the following computers has "
              "beed updated:\r\nWS-A, WS-B.");
}

TEST_F(AdminSession, ImportOfAFolderWithoutReportsSaysSo) {
    fs::create_directories(Folder.Path() / "empty");
    WriteFile(Folder.Path() / "empty" / "notes.ini", "[Notes]\r\n");
    const std::string names = ImportFolder((Folder.Path() / "empty").string());
    EXPECT_EQ(names, "");
    // A missing folder gives the same empty string as a folder without reports, so both lead to
    // the same message.
    EXPECT_EQ(ImportFolder((Folder.Path() / "missing").string()), "");
    EXPECT_EQ(ImportResultMessage(names), "Inventory data files (*.ini) not found.");
}

TEST_F(AdminSession, RecordListShowsHostUserAndUpdateTimeInNameOrder) {
    ASSERT_NE(ProcessInventoryStr(Report("ws-b", "bee")), nullptr);
    ASSERT_NE(ProcessInventoryStr(Report("WS-A", "ay")), nullptr);
    // Index 0 is ws-b, the record processed first. The list puts WS-A above it, so the order of
    // the text is not the order of the table.
    TInventoryData& never = InventoryDatas().Get(0);
    never.UpdateTime = 0;
    const std::string text = RecordListText(InventoryDatas());
    // Position 0 means the text opens with this row. The 2 is the first digit of the year, which
    // is as much of the update time as the test can know.
    EXPECT_EQ(text.find("WS-A\tay\t2"), 0u) << text;
    EXPECT_NE(text.find("\nws-b\tbee\tnever\n"), std::string::npos) << text;
}

} // namespace
