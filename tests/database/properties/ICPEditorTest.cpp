/*
 * These tests cover the in-memory definitions: a TICPEditor describes one property, a TICPEditors
 * is a named list of them that also serves as a journal, and TListRecords holds the choices of a
 * list property. All of them take identifiers from a rising counter when created, and their
 * default names pass through the installed message lookup.
 */
#include "database/properties/ICPEditors.h"

#include "database/properties/ICPMessages.h"
#include "util/MessageLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quillery {
namespace {

TEST(ICPEditor, NewDefinitionsTakeTheirDefaults) {
    TICPEditor editor;
    EXPECT_EQ(editor.Caption, "Name");
    EXPECT_EQ(editor.Type, ICPType::String);
    EXPECT_EQ(editor.Height, 3);
    EXPECT_EQ(editor.Precision, 2);
    EXPECT_EQ(editor.Filter, "All Files (*.*)\r\nWord Documents (*.doc)\r\n"
                             "Excel Workbook (*.xlx)\r\nWeb Page (*.htm; *.html)\r\n"
                             "Rich Text Format (*.rtf)\r\nText Files (*.txt)");
    TICPEditor next;
    // Editors and journals share one counter, so whatever is created later has the larger number.
    EXPECT_GT(next.ID, editor.ID);
    TICPEditors journal;
    EXPECT_EQ(journal.Name, "Name");
    EXPECT_EQ(journal.Icon, 27);
    EXPECT_TRUE(journal.Opened);
    EXPECT_GT(journal.ID, next.ID);
}

TEST(ICPEditor, TheNameMessageComesFromTheInstalledLookup) {
    // An empty answer from the lookup means there is no translation, and the built-in text is
    // used. The name is fixed at construction, so later lookups don't change it.
    SetMessageLookup(
        [](std::string_view key) { return key == "Name" ? std::string("Nom") : std::string(); });
    const TICPEditor translated;
    const TICPEditors journal;
    SetMessageLookup([](std::string_view) { return std::string(); });
    const TICPEditor untranslated;
    // The lookup is global and has to be removed before other tests create editors.
    SetMessageLookup(nullptr);
    EXPECT_EQ(translated.Caption, "Nom");
    EXPECT_EQ(journal.Name, "Nom");
    EXPECT_EQ(untranslated.Caption, "Name");
}

TEST(ICPEditor, CopiesAreDeepAndKeepTheIdentifiers) {
    TICPEditors journal;
    journal.ID = 900;
    journal.Name = "Repair";
    journal.Icon = 65;
    journal.Opened = false;
    TICPEditor& editor = journal.Add(std::make_unique<TICPEditor>());
    editor.ID = 901;
    editor.Caption = "Parts";
    editor.Type = ICPType::StringWithList;
    editor.List.Add({902, "Fan"});
    editor.Height = 9;
    editor.Precision = 5;
    editor.Filter = "Images (*.png)";

    const auto copy = journal.NewCopy();
    // The original is changed after copying, so text or list entries shared between the two would
    // show up in the copy.
    editor.List.Get(0).Text = "changed";
    editor.Caption = "changed";
    EXPECT_EQ(copy->ID, 900);
    EXPECT_EQ(copy->Name, "Repair");
    EXPECT_EQ(copy->Icon, 65);
    EXPECT_FALSE(copy->Opened);
    ASSERT_EQ(copy->Count(), 1u);
    const TICPEditor& copied = copy->Get(0);
    EXPECT_NE(&copied, &editor);
    EXPECT_EQ(copied.ID, 901);
    EXPECT_EQ(copied.Caption, "Parts");
    EXPECT_EQ(copied.Type, ICPType::StringWithList);
    ASSERT_EQ(copied.List.Count(), 1u);
    EXPECT_EQ(copied.List.Get(0).ID, 902);
    EXPECT_EQ(copied.List.Get(0).Text, "Fan");
    EXPECT_EQ(copied.Height, 9);
    EXPECT_EQ(copied.Precision, 5);
    EXPECT_EQ(copied.Filter, "Images (*.png)");
    EXPECT_EQ(copy->FindByID(901), &copied);
    // 902 belongs to a list entry, and FindByID looks only among the editors.
    EXPECT_EQ(copy->FindByID(902), nullptr);
}

TEST(ICPEditor, ListEntriesGetFreshIdentifiersAndAreFoundByThem) {
    TListRecords list;
    const std::size_t first = list.AddNew("Director");
    const std::size_t second = list.AddNew("Manager");
    const std::int32_t id = list.Get(second).ID;
    EXPECT_NE(list.Get(first).ID, id);
    EXPECT_EQ(list.GetItemIndexByID(id), 1);
    EXPECT_EQ(list.GetItemIndexByID(id + 1000), -1);
    // This bracketed form is also how list entries are stored in the file.
    EXPECT_EQ(list.ToStringList()[1], "[" + std::to_string(id) + "]Manager");
}

} // namespace
} // namespace quillery
