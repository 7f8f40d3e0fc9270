/*
 * Checks the tab-separated export as text, without writing to disk. TabFiles turns the journals
 * into a list of named files, and TabFileText produces the content of one of them from the
 * inventory source. The tests compare that content with golden files, follow how clashing journal
 * names are told apart, and check which names may be used as file names at all.
 */
#include "reports/text/TabFileWriter.h"

#include "localization/Localization.h"
#include "reports/ExportInventory.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillery {
namespace {

class TabFileFixture : public ::testing::Test, protected test_support::TExportInventory {
protected:
    void SetUp() override { InitLocalization(); }

    // The list takes ownership; the returned reference lets a test add fields to the stored
    // journal.
    TICPEditors& AddJournal(std::int32_t id, std::string name) {
        auto journal = std::make_unique<TICPEditors>();
        journal->ID = id;
        journal->Name = std::move(name);
        return Journals.Add(std::move(journal));
    }
};

TEST_F(TabFileFixture, WritesEveryFileAsItsGoldenFile) {
    const std::vector<TTabFile> files = TabFiles(Journals);
    // Five fixed files plus one for the journal that the shared inventory already holds.
    ASSERT_EQ(files.size(), 6u);
    for (const TTabFile& file : files)
        EXPECT_TRUE(test_support::MatchesGolden(TabFileText(Source(), file),
                                                "reports/text/tab/" + file.Name + ".txt"));
}

TEST_F(TabFileFixture, JournalsOfOneNameGetDistinctFilesWithTheirOwnRecords) {
    AddJournal(40, "repair").Add(std::make_unique<TICPEditor>()).Caption = "Part";
    AddJournal(41, "Repair");
    AddJournal(42, "Repair (40)");
    // Chosen to clash with a generated name. Names are compared without regard to case, so
    // "repair" meets the existing "Repair" and becomes "repair (40)". This journal's real name
    // then meets that one and gets its own ID added as well: "Repair (40) (42)".
    auto record = std::make_unique<TICPValues>();
    record->Name = "Fan";
    record->JournalID = 40;
    Records.Get(1).JournalRecords.Add(std::move(record));

    std::vector<std::string> names;
    for (const TTabFile& file : TabFiles(Journals))
        names.push_back(file.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Computers", "Hardware", "Software", "History",
                                               "Users", "Repair", "repair (40)", "Repair (41)",
                                               "Repair (40) (42)"}));
    const std::vector<TTabFile> files = TabFiles(Journals);
    // Indexes 6 and 7 are journals 40 and 41. The fan belongs to 40 by its JournalID, so the file
    // of 41 has just its heading line although the names are alike.
    EXPECT_EQ(TabFileText(Source(), files[6]), "Computer\tRecord\tPart\t\r\npc-2\tFan\t\r\n");
    EXPECT_EQ(TabFileText(Source(), files[7]), "Computer\tRecord\t\r\n");
}

TEST(TabFileName, TakesOnlyNamesThatStayInTheFolderOnEverySystem) {
    struct TCase {
        const char* Name;
        bool Usable;
    };
    // Windows reserves device names in any case and with any extension, hence "con" and
    // "NUL.backup" fail, but only as whole names: "Console" and "COM10" pass. It also strips
    // trailing dots and blanks, so such a name would end up as a different file.
    const TCase cases[] = {
        {"Repair", true},     {"Réparations 2024", true},
        {"con-tracts", true}, {"COM10", true},
        {"Console", true},    {".hidden", true},
        {"", false},          {".", false},
        {"..", false},        {"../outside", false},
        {"a/b", false},       {"a\\b", false},
        {"C:", false},        {"what?", false},
        {"a*", false},        {"\"q\"", false},
        {"<a>", false},       {"a|b", false},
        {"tab\there", false}, {"line\r\nbreak", false},
        {"del\x7F", false},   {"trailing ", false},
        {"trailing.", false}, {"CON", false},
        {"con", false},       {"NUL.backup", false},
        {"Aux .x", false},    {"PRN", false},
        {"COM1", false},      {"lpt9", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsUsableFileName(c.Name), c.Usable) << c.Name;
}

} // namespace
} // namespace quillery
