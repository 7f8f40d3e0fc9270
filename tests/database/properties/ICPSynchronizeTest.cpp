/*
 * These tests check how the property values kept in a record are brought into line with the
 * current definitions. SynchronizeICP matches values to editors by EditorID, drops those without
 * an editor, adds empty ones for new editors and puts the rest in editor order; loading a saved
 * record has the same effect. A record holds one value list for the computer, one for each user
 * and one for each journal record, and each is matched against its own set of editors. The
 * definitions must be installed before a record can be synchronized.
 */
#include "database/properties/ICPPropertyDefinitions.h"

#include "database/DatabaseTestSupport.h"
#include "database/properties/ICPDefinitions.h"
#include "database/records/InventoryLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillery {
namespace {

std::unique_ptr<TICPValue> Value(std::int32_t editorID, std::string text) {
    auto value = std::make_unique<TICPValue>();
    value->EditorID = editorID;
    value->Value = std::move(text);
    return value;
}

// A fixed identifier replaces the drawn one, so that values can refer to the editor by number.
std::unique_ptr<TICPEditor> Editor(std::int32_t id) {
    auto editor = std::make_unique<TICPEditor>();
    editor->ID = id;
    return editor;
}

// Comparing identifier and text together shows missing, extra and misplaced values at once.
std::vector<std::pair<std::int32_t, std::string>> Contents(const TICPValues& values) {
    std::vector<std::pair<std::int32_t, std::string>> contents;
    for (const auto& value : values)
        contents.emplace_back(value->EditorID, value->Value);
    return contents;
}

using TContents = std::vector<std::pair<std::int32_t, std::string>>;

// The program's definitions installed for the records, and left empty and uninstalled after
// each test.
class ICPSynchronize : public test::DatabaseTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the definitions are installed
        // and removed while its environment is in place.
        test::DatabaseTest::SetUp();
        ClearDefinitions();
        InstallICPDefinitions();
    }
    void TearDown() override {
        SetICPDefinitions(nullptr);
        ClearDefinitions();
        test::DatabaseTest::TearDown();
    }
    static void ClearDefinitions() {
        ComputerEditors().Clear();
        UserEditors().Clear();
        Journals().Clear();
    }
    // The journal is filled before it is handed over, and the reference returned is to the one
    // owned by the program's list.
    static TICPEditors& AddJournal(std::int32_t id, std::vector<std::int32_t> editorIDs) {
        auto journal = std::make_unique<TICPEditors>();
        journal->ID = id;
        for (const std::int32_t editorID : editorIDs)
            journal->Add(Editor(editorID));
        return Journals().Add(std::move(journal));
    }
    static TInventoryData& AddRecord(const std::string& hostName) {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->HostName = hostName;
        return InventoryDatas().Add(std::move(record));
    }
};

TEST_F(ICPSynchronize, ValuesOfADeletedEditorAreRemovedWhenTheFileIsLoaded) {
    ComputerEditors().Add(Editor(102));
    TInventoryData saved;
    saved.Inventory->HostName = "PC1";
    // There is no editor 101, so this value stands for one whose editor was deleted after the
    // record was written.
    saved.ComputerValues.Add(Value(101, "deleted editor's value"));
    saved.ComputerValues.Add(Value(102, "kept"));
    ASSERT_TRUE(saved.Save());
    const auto loaded = LoadInventoryData("PC1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Contents(loaded->ComputerValues), (TContents{{102, "kept"}}));
    EXPECT_EQ(loaded->ComputerValues.Get(0).Editor, &ComputerEditors().Get(0));
    // Clearing out old values while loading doesn't count as a change by the user, so the record
    // isn't marked for saving.
    EXPECT_FALSE(loaded->Modified());
}

TEST_F(ICPSynchronize, ANewEditorGivesEveryComputerAnEmptyValueInEditorOrder) {
    ComputerEditors().Add(Editor(201));
    ComputerEditors().Add(Editor(203));
    for (const char* hostName : {"PC1", "PC2"}) {
        TInventoryData& record = AddRecord(hostName);
        record.ComputerValues.Add(Value(201, std::string("a ") + hostName));
        record.ComputerValues.Add(Value(203, std::string("c ") + hostName));
        record.SynchronizeICP();
    }
    auto added = Editor(202);
    // The address is taken before ownership moves to the list; the editor itself stays where it
    // is, so the pointer can be compared later.
    TICPEditor* newEditor = added.get();
    ComputerEditors().Add(std::move(added));
    // 200 is the smallest number but is added last, so the expected order 201, 203, 202, 200 shows
    // that position in the list decides, not the identifier.
    ComputerEditors().Add(Editor(200));

    for (const auto& record : InventoryDatas()) {
        record->SynchronizeICP();
        const std::string& host = record->Inventory->HostName;
        EXPECT_EQ(Contents(record->ComputerValues),
                  (TContents{{201, "a " + host}, {203, "c " + host}, {202, ""}, {200, ""}}));
        EXPECT_EQ(record->ComputerValues.Get(2).Editor, newEditor);
        for (const auto& value : record->ComputerValues)
            EXPECT_EQ(value->Owner, record.get());
    }
}

TEST_F(ICPSynchronize, ValuesFollowTheOrderOfTheEditors) {
    // The editors are deliberately not in numeric order, while the values are, so the two orders
    // can't be confused.
    for (const std::int32_t id : {303, 301, 302})
        ComputerEditors().Add(Editor(id));
    TInventoryData& record = AddRecord("PC1");
    record.ComputerValues.Add(Value(301, "one"));
    record.ComputerValues.Add(Value(302, "two"));
    record.ComputerValues.Add(Value(303, "three"));
    record.SynchronizeICP();
    EXPECT_EQ(Contents(record.ComputerValues),
              (TContents{{303, "three"}, {301, "one"}, {302, "two"}}));
}

TEST_F(ICPSynchronize, OfTwoValuesOfOneEditorTheFirstStays) {
    ComputerEditors().Add(Editor(401));
    ComputerEditors().Add(Editor(402));
    TInventoryData& record = AddRecord("PC1");
    // Which duplicate survives depends on the order of the values, but where it ends up depends on
    // the editors: 402 comes first here and second in the result.
    record.ComputerValues.Add(Value(402, "first of 402"));
    record.ComputerValues.Add(Value(401, "first of 401"));
    record.ComputerValues.Add(Value(402, "second of 402"));
    record.ComputerValues.Add(Value(401, "second of 401"));
    record.SynchronizeICP();
    EXPECT_EQ(Contents(record.ComputerValues),
              (TContents{{401, "first of 401"}, {402, "first of 402"}}));
}

TEST_F(ICPSynchronize, UsersFollowTheEditorsForUsers) {
    UserEditors().Add(Editor(501));
    UserEditors().Add(Editor(502));
    ComputerEditors().Add(Editor(509));
    TInventoryData& record = AddRecord("PC1");
    TICPValues& named = record.UserValues.Add(std::make_unique<TICPValues>());
    named.Name = "jdoe";
    named.Add(Value(502, "phone"));
    // The identifier exists, but among the computer editors, so it must not keep a value alive in
    // a user's list.
    named.Add(Value(509, "a computer editor's id"));
    // A user without any values still gets an empty one for each user editor, and the user's name
    // is kept.
    record.UserValues.Add(std::make_unique<TICPValues>()).Name = "no values";
    record.SynchronizeICP();
    EXPECT_EQ(Contents(record.UserValues.Get(0)), (TContents{{501, ""}, {502, "phone"}}));
    EXPECT_EQ(Contents(record.UserValues.Get(1)), (TContents{{501, ""}, {502, ""}}));
    EXPECT_EQ(record.UserValues.Get(1).Name, "no values");
}

TEST_F(ICPSynchronize, JournalRecordsFollowTheirJournalAndVanishWithIt) {
    AddJournal(601, {611, 612});
    AddJournal(602, {621});
    TInventoryData& record = AddRecord("PC1");
    // 699 and -1 match no journal, so those two records are removed whole, and the other two close
    // up in their original order.
    const std::vector<std::pair<std::int32_t, const char*>> records = {
        {601, "repair"}, {699, "vanished journal"}, {602, "upgrade"}, {-1, "no journal"}};
    for (const auto& [journalID, name] : records) {
        TICPValues& values = record.JournalRecords.Add(std::make_unique<TICPValues>());
        values.Name = name;
        values.JournalID = journalID;
        // Every record gets the same two values, so only its journal decides what stays. Under
        // journal 601 the value for 621 goes, 612 stays and 611 is added empty; under 602 only 621
        // stays.
        values.Add(Value(621, "upgrade cost"));
        values.Add(Value(612, "repair cost"));
    }
    record.SynchronizeICP();
    ASSERT_EQ(record.JournalRecords.Count(), 2u);
    EXPECT_EQ(record.JournalRecords.Get(0).Name, "repair");
    EXPECT_EQ(Contents(record.JournalRecords.Get(0)), (TContents{{611, ""}, {612, "repair cost"}}));
    EXPECT_EQ(record.JournalRecords.Get(1).Name, "upgrade");
    EXPECT_EQ(Contents(record.JournalRecords.Get(1)), (TContents{{621, "upgrade cost"}}));
}

TEST_F(ICPSynchronize, AdditionalPairsOfAReportFillTheEditorsOfThatCaption) {
    auto serial = Editor(701);
    serial->Caption = "Serial Number";
    ComputerEditors().Add(std::move(serial));
    TInventoryData& record = AddRecord("PC1");
    // Names and values are parallel lists joined by position. The name differs from the caption in
    // case only and must still match, and the value is created although the record had none
    // before.
    record.Inventory->AdditionalNames.Add("SERIAL NUMBER");
    record.Inventory->AdditionalValues.Add("SN-42");
    record.AssignAdditionalInfoFromInventory();
    EXPECT_EQ(Contents(record.ComputerValues), (TContents{{701, "SN-42"}}));
}

} // namespace
} // namespace quillery
