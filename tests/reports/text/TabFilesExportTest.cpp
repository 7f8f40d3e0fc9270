/*
 * Runs the tab file export against the program's global lists and a real folder. ExportTabFiles
 * gets a folder and a callback that answers whether existing files may be replaced; the tests
 * count the questions, look at the files on disk and read the error messages from the scripted
 * user. The last test also runs the single text file export, to show that each follows its own
 * history filter switch.
 */
#include "reports/text/TabFilesExport.h"

#include "database/history/HistorySettings.h"

#include "database/properties/ICPPropertyDefinitions.h"
#include "database/records/InventoryDatas.h"
#include "localization/Localization.h"
#include "reports/text/TextFileExport.h"
#include "support/Files.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;

// These are written whatever the inventory holds; journal files go to a subfolder.
const char* const MainFiles[] = {"Computers.txt", "Hardware.txt", "Software.txt", "History.txt",
                                 "Users.txt"};

// The program's own lists as the exports read them, with a program folder of no records: the
// tab files' folder, question and names, and the history filter switch of each export.
class TabFilesExportTest : public ::testing::Test {
protected:
    // The lists are shared by the whole program, so records left by another test would appear in
    // the exported files.
    void SetUp() override {
        InitLocalization();
        InventoryDatas().Clear();
        Journals().Clear();
    }
    void TearDown() override {
        InventoryDatas().Clear();
        Journals().Clear();
        HistorySettings() = SavedHistorySettings;
    }

    static void AddJournal(std::int32_t id, std::string name) {
        auto journal = std::make_unique<TICPEditors>();
        journal->ID = id;
        journal->Name = std::move(name);
        Journals().Add(std::move(journal));
    }

    // Not created by the fixture, so a test starts without an export folder unless it writes one
    // itself.
    fs::path Folder() const { return Home.Path() / "export"; }
    // The callback counts its calls and gives a fixed answer. Questions therefore shows whether
    // the export asked, whatever the answer was.
    bool Export(bool replace) {
        return ExportTabFiles(Folder().string(), [this, replace] {
            ++Questions;
            return replace;
        });
    }

    test_support::TProgramHome Home{{"Inventory"}};
    test_support::TScriptedInteraction User;
    int Questions = 0;
    // Copied while the fixture is constructed, before a test body can change the settings, and put
    // back in TearDown.
    const THistorySettings SavedHistorySettings = HistorySettings();
};

TEST_F(TabFilesExportTest, WritesTheJournalsFolderOnlyWithJournalsAndAsksNothingWhenNew) {
    ASSERT_TRUE(Export(false));
    for (const char* name : MainFiles)
        EXPECT_TRUE(fs::exists(Folder() / name)) << name;
    EXPECT_FALSE(fs::exists(Folder() / "Journals"));
    // Without records a file still gets its heading line.
    EXPECT_EQ(ReadFile(Folder() / "Hardware.txt"), "Computer\tCode\tType\tName\r\n");

    // With the first export's files gone the folder is new again, and the question count must stay
    // at zero over both runs.
    fs::remove_all(Folder());
    AddJournal(31, "Repair");
    ASSERT_TRUE(Export(false));
    EXPECT_EQ(ReadFile(Folder() / "Journals" / "Repair.txt"), "Computer\tRecord\t\r\n");
    EXPECT_EQ(Questions, 0);
    EXPECT_TRUE(User.Calls().empty());
}

TEST_F(TabFilesExportTest, AsksOnceBeforeReplacingAndNoLeavesEveryFileUntouched) {
    AddJournal(31, "Repair");
    // Only some files exist: the refusal must not write the others either.
    WriteFile(Folder() / "Software.txt", "old software");
    WriteFile(Folder() / "Journals" / "Repair.txt", "old repair");

    EXPECT_FALSE(Export(false));
    EXPECT_EQ(Questions, 1);
    // Refusing is no error: the export returns false without showing a message.
    EXPECT_TRUE(User.Calls().empty());
    EXPECT_EQ(ReadFile(Folder() / "Software.txt"), "old software");
    EXPECT_EQ(ReadFile(Folder() / "Journals" / "Repair.txt"), "old repair");
    // The question comes before the first write, so a file that did not exist is still absent
    // after the refusal.
    EXPECT_FALSE(fs::exists(Folder() / "Computers.txt"));

    EXPECT_TRUE(Export(true));
    // One question per export, although two files already exist.
    EXPECT_EQ(Questions, 2);
    EXPECT_EQ(ReadFile(Folder() / "Software.txt"),
              "Computer\tName\tVersion\tDeveloper\tHome page\r\n");
    EXPECT_EQ(ReadFile(Folder() / "Journals" / "Repair.txt"), "Computer\tRecord\t\r\n");
    for (const char* name : MainFiles)
        EXPECT_TRUE(fs::exists(Folder() / name)) << name;
}

TEST_F(TabFilesExportTest, JournalsOfOneNameBothKeepTheirFile) {
    AddJournal(31, "Repair");
    AddJournal(32, "Repair");
    ASSERT_TRUE(Export(false));
    EXPECT_TRUE(fs::exists(Folder() / "Journals" / "Repair.txt"));
    // The second journal has its ID added to the name, otherwise its file would overwrite the
    // first.
    EXPECT_TRUE(fs::exists(Folder() / "Journals" / "Repair (32).txt"));
}

TEST_F(TabFilesExportTest, JournalNameThatLeavesTheFolderWritesNothing) {
    AddJournal(31, "../outside");
    // Replacing is allowed here, so the failure can only come from the name.
    EXPECT_FALSE(Export(true));
    // The message shows the path as joined, with the two dots still in it.
    const std::string path = (Folder() / "Journals" / "../outside.txt").string();
    EXPECT_EQ(User.Texts("error"), (std::vector<std::string>{"Unable to create file\r\n" + path}));
    EXPECT_FALSE(fs::exists(Folder() / "Journals" / ".." / "outside.txt"));
    // Names are checked before anything is written or asked: the main files are absent too, and
    // the question count is zero.
    EXPECT_FALSE(fs::exists(Folder() / "Computers.txt"));
    EXPECT_EQ(Questions, 0);
}

TEST_F(TabFilesExportTest, FailuresNameWhatCouldNotBeMade) {
    // A file where the folder would be.
    WriteFile(Folder(), "a file");
    EXPECT_FALSE(Export(true));
    EXPECT_EQ(User.Texts("error"),
              (std::vector<std::string>{"Unable to create folder\r\n" + Folder().string()}));

    // The blocking file has to go, or the export would fail again at the outer folder instead of
    // at Journals.
    fs::remove(Folder());
    // A journal is needed to reach this failure, since the Journals folder is made only when there
    // is one.
    AddJournal(31, "Repair");
    WriteFile(Folder() / "Journals", "a file");
    EXPECT_FALSE(Export(true));
    // The list still holds the message of the first failure, so the newest one is taken.
    EXPECT_EQ(User.Texts("error").back(),
              "Unable to create folder\r\n" + (Folder() / "Journals").string());
}

TEST_F(TabFilesExportTest, EachExportAppliesItsOwnHistoryFilterSwitch) {
    auto record = std::make_unique<TInventoryData>();
    record->Inventory->HostName = "pc-1";
    auto group = std::make_unique<TInvEvents>();
    // A single event that carries its old value, so finding "Windows 2000" in a file means the
    // history entry was written.
    group->AddNew(InvEventChanged, InvSourceWindows, "Windows 2000", "Windows XP", "");
    record->History.Add(std::move(group));
    InventoryDatas().Add(std::move(record));
    // The filter hides Windows events throughout; the two switches below decide which export
    // applies it.
    HistorySettings().Filters.Windows = false;
    const fs::path text = Home.Path() / "Export.txt";
    const auto shown = [&](bool textFiltered, bool tabFiltered) {
        HistorySettings().Filters.ForExportToTextFile = textFiltered;
        HistorySettings().Filters.ForExportToTextFiles = tabFiltered;
        EXPECT_TRUE(ExportTextFile(text.string()));
        // From the second call on the files exist, so the export has to be allowed to replace
        // them.
        EXPECT_TRUE(Export(true));
        const auto has = [](const std::string& file) {
            return file.find("Windows 2000") != std::string::npos;
        };
        // Text file first, tab file second, in the order of the parameters.
        return std::pair{has(ReadFile(text)), has(ReadFile(Folder() / "History.txt"))};
    };
    EXPECT_EQ(shown(false, false), std::pair(true, true));
    EXPECT_EQ(shown(true, false), std::pair(false, true));
    EXPECT_EQ(shown(false, true), std::pair(true, false));
}

} // namespace
} // namespace quillery
