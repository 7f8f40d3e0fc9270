#include "reports/sql/SqlScript.h"

#include "database/departments/Departments.h"
#include "database/history/HistorySettings.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Process.h"
#include "support/Scratch.h"
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace quillery {
namespace {

std::unique_ptr<TICPEditor> Editor(std::int32_t id, std::string caption) {
    auto editor = std::make_unique<TICPEditor>();
    editor->ID = id;
    editor->Caption = std::move(caption);
    return editor;
}

void AddValue(TICPValues& values, std::int32_t editorID, std::string value) {
    auto entry = std::make_unique<TICPValue>();
    entry->EditorID = editorID;
    entry->Value = std::move(value);
    values.Add(std::move(entry));
}

double Day(std::int32_t day, std::int32_t hour) {
    return EncodeDateTime({2024, 3, day, hour, 30, 5, 0});
}

// Two computers: "pc-1" of the department "O'Neil's" with everything, and "pc-2" of no
// department without processor data or memory.
class SqlScriptFixture : public ::testing::Test {
protected:
    SqlScriptFixture() {
        Classes.RegisterDeviceClass("Processor", "Processors", 0, false, "");
        Classes.RegisterDeviceClass("Memory", "Memory", 1, false, "");
        Classes.RegisterDeviceClass("Monitor", "Monitors", 2, false, "Screens");

        auto department = std::make_unique<TDepartment>();
        department->Name = "Lab";
        Departments.Add(std::move(department));
        department = std::make_unique<TDepartment>();
        department->Name = "O'Neil's";
        department->Hosts.Add("PC-1");
        Departments.Add(std::move(department));

        ComputerEditors.Add(Editor(11, "Room"));
        ComputerEditors.Add(Editor(12, "Notes"));
        UserEditors.Add(Editor(21, "Phone"));
        auto journal = std::make_unique<TICPEditors>();
        journal->ID = 31;
        journal->Name = "Repair";
        journal->Add(Editor(32, "Cost"));
        Journals.Add(std::move(journal));

        TInventoryData& first = Add("pc-1");
        TInventory& one = *first.Inventory;
        one.UserName = "ann";
        one.IPAddresses = "10.0.0.1";
        one.MACAddresses = "00-11-22-33-44-55";
        one.WindowsName = "Windows XP";
        one.WindowsSP = "Service Pack 2";
        one.Drives.push_back({'C', 3, 3LL << 30, 10LL << 30, false, "NTFS", 0});
        one.Processor = {true, true, true, false, 2, "Fast CPU", "", 2400};
        one.DevicesOfClass(Classes.Get("Memory"), true)->Devices.Add("512 Mb");
        TDevicesOfDeviceClass* monitors = one.DevicesOfClass(Classes.Get("Monitor"), true);
        monitors->Devices.Add("Wide");
        monitors->Devices.Add("Small");
        one.Software.push_back({"Editor", "", "Maker", "http://maker.example/"});
        one.Software.push_back({"Mail", "2.1", "", ""});
        first.UpdateTime = Day(20, 14);
        AddValue(first.ComputerValues, 11, "B-12");
        AddValue(first.ComputerValues, 12, "first\r\nsecond\r\nthird");
        auto user = std::make_unique<TICPValues>();
        user->Name = "ann";
        AddValue(*user, 21, "555-1234");
        first.UserValues.Add(std::move(user));
        auto record = std::make_unique<TICPValues>();
        record->Name = "Screen swap";
        record->JournalID = 31;
        AddValue(*record, 32, "40");
        first.JournalRecords.Add(std::move(record));
        auto group = std::make_unique<TInvEvents>();
        group->Time = Day(19, 9);
        group->AddNew(InvEventChanged, InvSourceWindows, "Windows 2000", "Windows XP", "");
        group->AddNew(InvEventAdded, InvSourceHardware, "", "Wide", "Screens");
        group->AddNew(InvEventRemoved, InvSourceSoftware, "Old Mail", "", "");
        first.History.Add(std::move(group));

        TInventoryData& second = Add("pc-2");
        second.Inventory->UserName = "bob";
        second.UpdateTime = Day(21, 8);
        auto empty = std::make_unique<TICPValues>();
        empty->Name = "bob";
        AddValue(*empty, 21, "");
        second.UserValues.Add(std::move(empty));
        AddValue(second.ComputerValues, 11, "");
    }

    TInventoryData& Add(const std::string& host) {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->HostName = host;
        return Records.Add(std::move(record));
    }

    TSqlRowSource Source() {
        return {Records, Departments, Classes, ComputerEditors, UserEditors, Journals};
    }

    static TSqlScriptOptions Options(bool custom = false, std::string separator = "/") {
        TSqlScriptOptions options;
        options.FormatDateTime = [](double value) { return "'" + DateTimeToText(value) + "'"; };
        options.CustomSeparator = custom;
        options.Separator = std::move(separator);
        return options;
    }

    std::vector<TSqlRow> Rows(const TSqlRowSource& source) {
        std::vector<TSqlRow> rows;
        ForEachSqlRow(source, [&](const TSqlRow& row) { rows.push_back(row); });
        return rows;
    }

    TDeviceClassTable Classes;
    TDepartments Departments;
    TICPEditors ComputerEditors, UserEditors;
    TJournals Journals;
    TInventoryDatas Records;
};

const char* const Schema = "drop table if exists T;\ncreate table T (X integer);\n";

TEST_F(SqlScriptFixture, WritesTheWholeInventoryAsTheGoldenScript) {
    EXPECT_TRUE(test_support::MatchesGolden(SqlScriptText(Schema, Source(), Options()),
                                            "reports/sql/Export.sql"));
}

TEST_F(SqlScriptFixture, CustomSeparatorEndsEveryStatementAndSchemaLineTheSameWay) {
    const std::string slash = SqlScriptText(Schema, Source(), Options(true, "/"));
    EXPECT_TRUE(test_support::MatchesGolden(slash, "reports/sql/Export-slash.sql"));
    EXPECT_EQ(slash.find(';'), std::string::npos);
    // A custom ";" is the semicolon option.
    EXPECT_EQ(SqlScriptText(Schema, Source(), Options(true, ";")),
              SqlScriptText(Schema, Source(), Options()));
}

// The column of each row of the table, as text.
std::vector<std::string> Column(const std::vector<TSqlRow>& rows, TSqlTable table,
                                std::size_t column) {
    std::vector<std::string> values;
    for (const TSqlRow& row : rows) {
        if (row.Table != table)
            continue;
        const TSqlValue& value = row.Values.at(column);
        if (const auto* number = std::get_if<std::int64_t>(&value))
            values.push_back(std::to_string(*number));
        else if (const auto* text = std::get_if<std::string>(&value))
            values.push_back(*text);
        else
            values.push_back(std::holds_alternative<std::monostate>(value) ? "NULL" : "time");
    }
    return values;
}

TEST_F(SqlScriptFixture, HistoryFilterKeepsTheIdsGapless) {
    THistorySettings settings;
    settings.Filters.Windows = false;
    TSqlRowSource source = Source();
    source.HistoryFilter = &settings;
    const auto rows = Rows(source);
    EXPECT_EQ(Column(rows, TSqlTable::History, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(rows, TSqlTable::History, 3),
              (std::vector<std::string>{"Hardware", "Software"}));
    // Nothing displayable: no row at all.
    settings.Filters.Software = false;
    settings.Filters.HWExceptions.Add("Wide");
    EXPECT_TRUE(Column(Rows(source), TSqlTable::History, 0).empty());
}

TEST_F(SqlScriptFixture, DatabaseVariantDiffersOnlyWhereWritten) {
    Records.Get(0).Inventory->Processor.HasSpeed = false;
    TSqlRowSource source = Source();
    const auto script = Rows(source);
    source.DatabaseVariant = true;
    const auto database = Rows(source);
    ASSERT_EQ(script.size(), database.size());
    EXPECT_EQ(Column(script, TSqlTable::Computers, 1), (std::vector<std::string>{"2", "NULL"}));
    EXPECT_EQ(Column(database, TSqlTable::Computers, 1), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(Column(script, TSqlTable::Computers, 10), (std::vector<std::string>{"NULL", "NULL"}));
    EXPECT_EQ(Column(database, TSqlTable::Computers, 10),
              (std::vector<std::string>{"2400", "NULL"}));
    EXPECT_EQ(Column(script, TSqlTable::UserValues, 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Column(database, TSqlTable::UserValues, 0), (std::vector<std::string>{"2"}));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < script.size(); ++i)
        differing += script[i].Values != database[i].Values;
    EXPECT_EQ(differing, 3u);
}

TEST_F(SqlScriptFixture, LoadsIntoSqliteWithTheShippedSchema) {
    const std::string sqlite = test_support::FindProgramOnPath("sqlite3");
    if (sqlite.empty())
        GTEST_SKIP() << "sqlite3 is not installed (scripts/setup installs it)";
    test_support::TScratchFolder folder;
    const std::string schema =
        test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql"));
    const auto file = folder.Write("Export.sql", SqlScriptText(schema, Source(), Options()));
    const std::string database = (folder / "inventory.db").string();
    const auto loaded =
        test_support::RunProgram(sqlite, {"-bail", database, ".read " + file.string()}, {});
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
    const std::map<std::string, int> counts = {
        {"DEPARTMENTS", 2},
        {"COMPUTERS", 2},
        {"CLASSES", 3},
        {"HARDWARE", 3},
        {"SOFTWARE", 2},
        {"HISTORY", 3},
        {"ADDITIONAL_EDITORS", 2},
        {"ADDITIONAL_VALUES", 4},
        {"USER_EDITORS", 1},
        {"USERS", 2},
        {"USER_VALUES", 1},
        {"JOURNALS", 1},
        {"JOURNAL_EDITORS", 1},
        {"JOURNAL_RECORDS", 1},
        {"JOURNAL_VALUES", 1},
    };
    for (const auto& [table, count] : counts)
        EXPECT_EQ(test_support::RunProgram(sqlite, {database, "select count(*) from " + table}, {})
                      .Output,
                  std::to_string(count) + "\n")
            << table;
    EXPECT_EQ(test_support::RunProgram(
                  sqlite, {database, "select DEPARTMENT_NAME from DEPARTMENTS where ID = 2"}, {})
                  .Output,
              "O'Neil's\n");
}

} // namespace
} // namespace quillery
