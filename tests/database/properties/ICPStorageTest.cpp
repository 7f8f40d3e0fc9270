/*
 * These tests cover how property definitions are written to and read from an INI store. Each
 * editor or journal has a numbered section, and journal editors sit in sections numbered by
 * journal and position. LoadICPDefinitions fills the program-wide lists for computers, users and
 * journals, falls back to built-in defaults when nothing is stored, and installs the result;
 * SaveICPDefinitions writes the same lists back. Because those lists and the identifier counter
 * outlive a test, the fixture empties the lists around each test, while the counter just keeps
 * rising.
 */
#include "database/properties/ICPStorage.h"

#include "database/properties/ICPDefaults.h"
#include "database/properties/ICPDefinitions.h"
#include "database/properties/ICPIdentifiers.h"
#include "database/properties/ICPPropertyDefinitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quillery {
namespace {

TMyIniFile Store(const std::string& text) {
    TMyIniFile store;
    store.SetText(text);
    return store;
}

// The given identifier replaces the one drawn at construction, so the expected text can be exact.
// The returned reference is to the editor now owned by the list, which lets a caller set the one
// setting that matters for its type.
TICPEditor& AddEditor(TICPEditors& editors, std::int32_t id, std::string caption,
                      std::int32_t type) {
    auto editor = std::make_unique<TICPEditor>();
    editor->ID = id;
    editor->Caption = std::move(caption);
    editor->Type = type;
    return editors.Add(std::move(editor));
}

// Plain pairs let a test compare a whole list, including its order, in a single expectation.
std::vector<std::pair<std::int32_t, std::string>> Entries(const TListRecords& list) {
    std::vector<std::pair<std::int32_t, std::string>> entries;
    for (const TListRecord& entry : list)
        entries.emplace_back(entry.ID, entry.Text);
    return entries;
}

// The program's definitions start empty and are left empty and uninstalled.
class ICPStorage : public ::testing::Test {
protected:
    void SetUp() override { ClearDefinitions(); }
    void TearDown() override {
        // LoadICPDefinitions installs the definitions as a side effect, so a test that loads would
        // otherwise leave them installed for the next one.
        SetICPDefinitions(nullptr);
        ClearDefinitions();
    }
    static void ClearDefinitions() {
        ComputerEditors().Clear();
        UserEditors().Clear();
        Journals().Clear();
    }
};

TEST_F(ICPStorage, EditorsWriteOnlyTheSettingOfTheirType) {
    TICPEditors editors;
    AddEditor(editors, 11, "Serial", ICPType::String);
    TICPEditor& job = AddEditor(editors, 12, "Job", ICPType::StringWithList);
    job.List.Add({21, "Director"});
    job.List.Add({22, "Manager"});
    AddEditor(editors, 13, "Notes", ICPType::Text).Height = 5;
    AddEditor(editors, 14, "Cost", ICPType::RealNumber).Precision = 3;
    AddEditor(editors, 15, "Files", ICPType::File).Filter = "Text (*.txt)\r\nAll (*.*)";
    AddEditor(editors, 16, "Photo", ICPType::Picture);
    TMyIniFile store;
    SaveEditorList(store, "ICPComputers", editors);
    // Every editor has a height, precision and filter by default, but only the one its type uses
    // reaches the file: String, type 0, and Picture, type 7, write none. Lists and filters become
    // a nested section with a count, and a filter is split at its line breaks into items.
    EXPECT_EQ(store.GetText(), "[ICPComputers0]\r\n ID=11\r\n Caption=Serial\r\n Type=0\r\n"
                               "[ICPComputers1]\r\n ID=12\r\n Caption=Job\r\n Type=1\r\n"
                               " [List]\r\n  Count=2\r\n  Item0=[21]Director\r\n"
                               "  Item1=[22]Manager\r\n"
                               "[ICPComputers2]\r\n ID=13\r\n Caption=Notes\r\n Type=2\r\n"
                               " Height=5\r\n"
                               "[ICPComputers3]\r\n ID=14\r\n Caption=Cost\r\n Type=4\r\n"
                               " Precision=3\r\n"
                               "[ICPComputers4]\r\n ID=15\r\n Caption=Files\r\n Type=6\r\n"
                               " [Filter]\r\n  Count=2\r\n  Item0=Text (*.txt)\r\n"
                               "  Item1=All (*.*)\r\n"
                               "[ICPComputers5]\r\n ID=16\r\n Caption=Photo\r\n Type=7\r\n");
}

TEST_F(ICPStorage, ListLinesNeedANonZeroNumberInBrackets) {
    // Four of the ten items survive. A negative number is accepted, and so is an empty text. In
    // "[5]a]b" the first closing bracket ends the number and the rest is text. Zero, a missing or
    // empty bracket, a letter, a blank before the digit and reversed brackets each drop the item
    // without stopping the ones after it.
    TMyIniFile store = Store("[ICPUsers0]\r\n ID=31\r\n Caption=JobTitle\r\n Type=1\r\n"
                             " [List]\r\n  Count=10\r\n"
                             "  Item0=[12]Manager\r\n  Item1=[0]Zero\r\n  Item2=Manager\r\n"
                             "  Item3=[]Empty\r\n  Item4=[x]Letter\r\n  Item5=[-3]Minus\r\n"
                             "  Item6=[7]\r\n  Item7=[5]a]b\r\n  Item8=[ 8]Blank\r\n"
                             "  Item9=]9[Reversed\r\n");
    TICPEditors editors;
    LoadEditorList(store, "ICPUsers", editors);
    ASSERT_EQ(editors.Count(), 1u);
    EXPECT_EQ(Entries(editors.Get(0).List),
              (std::vector<std::pair<std::int32_t, std::string>>{
                  {12, "Manager"}, {-3, "Minus"}, {7, ""}, {5, "a]b"}}));
}

TEST_F(ICPStorage, JournalIconsOfOlderVersionsAreMapped) {
    // Only 17, 33 and 35 are translated; other numbers pass through, so a file that already holds
    // 65 is read unchanged. A journal without an Icon line gets -1, not the 27 a newly created one
    // starts with.
    const std::pair<const char*, std::int32_t> icons[] = {
        {" Icon=17\r\n", 65}, {" Icon=33\r\n", 32}, {" Icon=35\r\n", 66},
        {" Icon=27\r\n", 27}, {" Icon=65\r\n", 65}, {"", -1}};
    for (const auto& [line, icon] : icons) {
        TMyIniFile store = Store(std::string("[ICPJournal0]\r\n ID=41\r\n Name=Repair\r\n") + line);
        TJournals journals;
        LoadJournals(store, journals);
        ASSERT_EQ(journals.Count(), 1u);
        EXPECT_EQ(journals.Get(0).Icon, icon) << line;
    }
}

TEST_F(ICPStorage, LoadingRaisesTheIdentifierCounterPastEveryIdentifierRead) {
    // The rows put the largest identifier in each place one can stand: an editor, a list entry, a
    // journal and an editor inside a journal. The numbers grow from row to row because the counter
    // never falls back, so a smaller number in a later row would pass even if it were not read.
    const std::pair<const char*, std::int32_t> files[] = {
        {"[ICPComputers0]\r\n ID=100000\r\n", 100000},
        {"[ICPUsers0]\r\n ID=5\r\n Type=1\r\n [List]\r\n  Count=1\r\n  Item0=[200000]A\r\n",
         200000},
        {"[ICPJournal0]\r\n ID=300000\r\n", 300000},
        {"[ICPJournal0]\r\n ID=6\r\n[ICPJournalItem0_0]\r\n ID=400000\r\n", 400000},
    };
    for (const auto& [text, largest] : files) {
        TMyIniFile store = Store(text);
        LoadICPDefinitions(store);
        // If the counter stayed behind, the next new editor could get an identifier that a stored
        // one already uses.
        EXPECT_GT(NextID(), largest) << text;
    }
}

TEST_F(ICPStorage, AnEditorWithoutStoredIdentifierKeepsAFreshOne) {
    // With no ID line the number drawn when the editor was created stays; a zero read from the
    // file must not replace it, or both editors would share it.
    TMyIniFile store = Store("[ICPComputers0]\r\n Caption=Room\r\n"
                             "[ICPComputers1]\r\n Caption=Desk\r\n");
    TICPEditors editors;
    LoadEditorList(store, "ICPComputers", editors);
    ASSERT_EQ(editors.Count(), 2u);
    EXPECT_GT(editors.Get(0).ID, 0);
    EXPECT_NE(editors.Get(0).ID, editors.Get(1).ID);
    EXPECT_EQ(editors.Get(1).Caption, "Desk");
}

TEST_F(ICPStorage, DefinitionsSurviveARoundTrip) {
    AddEditor(ComputerEditors(), 51, "Serial Number", ICPType::String);
    AddEditor(ComputerEditors(), 52, "Cost", ICPType::RealNumber).Precision = 4;
    AddEditor(ComputerEditors(), 53, "Files", ICPType::File).Filter = "Docs (*.doc)";
    TICPEditor& job = AddEditor(UserEditors(), 54, "JobTitle", ICPType::StringWithList);
    job.List.Add({55, "Director"});
    job.List.Add({56, "Stockman"});
    AddEditor(UserEditors(), 57, "Address", ICPType::Text).Height = 7;
    // The icons become 61 and 71, which stay clear of the numbers translated on loading. Only
    // journal 70 is opened, so both values of that flag make the trip.
    for (const std::int32_t id : {60, 70}) {
        auto journal = std::make_unique<TICPEditors>();
        journal->ID = id;
        journal->Name = "Journal " + std::to_string(id);
        journal->Icon = id + 1;
        journal->Opened = id == 70;
        AddEditor(*journal, id + 2, "Date", ICPType::Date);
        AddEditor(*journal, id + 3, "Count", ICPType::Integer);
        Journals().Add(std::move(journal));
    }
    TMyIniFile saved;
    SaveICPDefinitions(saved);
    const std::string text = saved.GetText();
    // Without this the second save could repeat the definitions still in memory and prove nothing
    // about loading.
    ClearDefinitions();

    TMyIniFile store = Store(text);
    LoadICPDefinitions(store);
    TMyIniFile again;
    SaveICPDefinitions(again);
    // Equal text shows that the second save lost nothing the first one wrote; the checks below
    // make sure the values also arrived in the right fields.
    EXPECT_EQ(again.GetText(), text);
    ASSERT_EQ(ComputerEditors().Count(), 3u);
    EXPECT_EQ(ComputerEditors().Get(1).Precision, 4);
    EXPECT_EQ(ComputerEditors().Get(2).Filter, "Docs (*.doc)");
    ASSERT_EQ(UserEditors().Count(), 2u);
    EXPECT_EQ(
        Entries(UserEditors().Get(0).List),
        (std::vector<std::pair<std::int32_t, std::string>>{{55, "Director"}, {56, "Stockman"}}));
    EXPECT_EQ(UserEditors().Get(1).Height, 7);
    ASSERT_EQ(Journals().Count(), 2u);
    const TICPEditors& second = Journals().Get(1);
    EXPECT_EQ(second.ID, 70);
    EXPECT_EQ(second.Name, "Journal 70");
    EXPECT_EQ(second.Icon, 71);
    EXPECT_TRUE(second.Opened);
    EXPECT_FALSE(Journals().Get(0).Opened);
    ASSERT_EQ(second.Count(), 2u);
    EXPECT_EQ(second.Get(1).ID, 73);
    EXPECT_EQ(second.Get(1).Caption, "Count");
    EXPECT_EQ(second.Get(1).Type, ICPType::Integer);
    // Loading has to install the definitions too, so that records can find them.
    EXPECT_NE(ICPDefinitions(), nullptr);
}

TEST_F(ICPStorage, NoStoredDefinitionsGiveTheDefaults) {
    TMyIniFile empty;
    LoadICPDefinitions(empty);
    std::vector<std::pair<std::string, std::int32_t>> computer;
    for (const auto& editor : ComputerEditors())
        computer.emplace_back(editor->Caption, editor->Type);
    EXPECT_EQ(computer, (std::vector<std::pair<std::string, std::int32_t>>{
                            {"Acquisition Date", ICPType::Date},
                            {"Guarantee Till", ICPType::Date},
                            {"Serial Number", ICPType::String},
                            {"Cost", ICPType::RealNumber},
                            {"Additional Information", ICPType::File}}));
    ASSERT_EQ(UserEditors().Count(), 8u);
    const TICPEditor& job = UserEditors().Get(0);
    EXPECT_EQ(job.Caption, "JobTitle");
    std::vector<std::string> titles;
    for (const TListRecord& entry : job.List)
        titles.push_back(entry.Text);
    EXPECT_EQ(titles, (std::vector<std::string>{"Director", "Manager", "Commercial Manager",
                                                "Business Manager", "Administrator", "Stockman"}));
    EXPECT_EQ(UserEditors().Get(7).Caption, "Photo");
    EXPECT_EQ(UserEditors().Get(7).Type, ICPType::Picture);
    std::vector<std::tuple<std::string, std::int32_t, std::size_t>> journals;
    for (const auto& journal : Journals())
        journals.emplace_back(journal->Name, journal->Icon, journal->Count());
    // Each entry gives name, icon and number of editors. The icons are the same numbers that the
    // older ones are translated to.
    EXPECT_EQ(journals, (std::vector<std::tuple<std::string, std::int32_t, std::size_t>>{
                            {"Repair", 65, 2}, {"Upgrade", 32, 2}, {"Re-equipment", 66, 3}}));
    EXPECT_EQ(Journals().Get(2).Get(1).Caption, "Cause");
    EXPECT_EQ(Journals().Get(2).Get(2).Type, ICPType::RealNumber);

    // Editors, list entries and journals draw from one counter.
    std::set<std::int32_t> ids;
    // Every identifier is counted and also put in a set, so a duplicate leaves the set smaller
    // than the count. The defaults give 13 editors for computers and users, 6 job titles, 3
    // journals and 7 journal editors, 29 in all.
    std::size_t drawn = 0;
    auto draw = [&](std::int32_t id) {
        ids.insert(id);
        ++drawn;
    };
    for (const TICPEditors* editors : {&ComputerEditors(), &UserEditors()})
        for (const auto& editor : *editors)
            draw(editor->ID);
    for (const TListRecord& entry : job.List)
        draw(entry.ID);
    for (const auto& journal : Journals()) {
        draw(journal->ID);
        for (const auto& editor : *journal)
            draw(editor->ID);
    }
    EXPECT_EQ(ids.size(), drawn);
}

TEST_F(ICPStorage, OneStoredJournalIsEnoughToKeepTheDefaultsAway) {
    // The defaults come in only when all three kinds are missing. Otherwise a user who had deleted
    // every computer and user property would get them back at the next start.
    TMyIniFile store = Store("[ICPJournal0]\r\n ID=81\r\n Name=Moves\r\n");
    LoadICPDefinitions(store);
    EXPECT_EQ(ComputerEditors().Count(), 0u);
    EXPECT_EQ(UserEditors().Count(), 0u);
    ASSERT_EQ(Journals().Count(), 1u);
    EXPECT_EQ(Journals().Get(0).Name, "Moves");
}

} // namespace
} // namespace quillery
