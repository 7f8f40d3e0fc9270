/*
 * Tests the script text and the row stream behind it on the shared export inventory. Whole scripts
 * are compared with golden files, while single rules are checked on the rows that ForEachSqlRow
 * produces, collected by Rows and narrowed to one column by Column. The last test loads the script
 * into SQLite with the shipped schema. Tests change the inventory or the source first and collect
 * rows afterwards.
 */
#include "reports/sql/SqlScript.h"

#include "database/history/HistorySettings.h"
#include "reports/ExportInventory.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace quillery {
namespace {

// The shared export inventory under test.
class SqlScriptFixture : public ::testing::Test, protected test_support::TExportInventory {
protected:
    static TSqlScriptOptions Options(bool custom = false, std::string separator = "/") {
        return test_support::ExportScriptOptions(custom, std::move(separator));
    }

    // Copies each row out of the callback, so results of several runs can be held and compared.
    std::vector<TSqlRow> Rows(const TSqlRowSource& source) {
        std::vector<TSqlRow> rows;
        ForEachSqlRow(source, [&](const TSqlRow& row) { rows.push_back(row); });
        return rows;
    }
};

// A small schema of its own keeps the golden scripts independent of the shipped one. Its two
// semicolons let the tests see how schema lines are ended.
const char* const Schema = "drop table if exists T;\ncreate table T (X integer);\n";

TEST_F(SqlScriptFixture, WritesTheWholeInventoryAsTheGoldenScript) {
    EXPECT_TRUE(test_support::MatchesGolden(SqlScriptText(Schema, Source(), Options()),
                                            "reports/sql/Export.sql"));
}

TEST_F(SqlScriptFixture, CustomSeparatorEndsEveryStatementAndSchemaLineTheSameWay) {
    // The custom separator also replaces the semicolons of the schema. The search for ";" below
    // covers the whole script, so it holds only while no text of the inventory contains one.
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
        // at() throws on a column the row does not have, where [] would be undefined.
        const TSqlValue& value = row.Values.at(column);
        // Numbers and texts appear as they are and an empty value as "NULL". A date shows only as
        // "time", so two different dates look equal here.
        if (const auto* number = std::get_if<std::int64_t>(&value))
            values.push_back(std::to_string(*number));
        else if (const auto* text = std::get_if<std::string>(&value))
            values.push_back(*text);
        else
            values.push_back(std::holds_alternative<std::monostate>(value) ? "NULL" : "time");
    }
    return values;
}

// IDs are given after filtering: with the Windows entry left out, the remaining two are numbered 1
// and 2.
TEST_F(SqlScriptFixture, HistoryFilterKeepsTheIdsGapless) {
    THistorySettings settings;
    settings.Filters.Windows = false;
    TSqlRowSource source = Source();
    // The source keeps a pointer, so settings must outlive it. The later changes to settings also
    // reach the second Rows call through this same source.
    source.HistoryFilter = &settings;
    const auto rows = Rows(source);
    EXPECT_EQ(Column(rows, TSqlTable::History, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(rows, TSqlTable::History, 3),
              (std::vector<std::string>{"Hardware", "Software"}));
    // Nothing displayable: no row at all.
    settings.Filters.Software = false;
    // Windows and Software are off by now, and this exception takes away the remaining hardware
    // entry, so the table gets no row.
    settings.Filters.HWExceptions.Add("Wide");
    EXPECT_TRUE(Column(Rows(source), TSqlTable::History, 0).empty());
}

TEST_F(SqlScriptFixture, DatabaseVariantDiffersOnlyWhereWritten) {
    // Only the flag is cleared and the speed value stays, which is what separates the two variants
    // in column 10 below.
    Records.Get(0).Inventory->Processor.HasSpeed = false;
    TSqlRowSource source = Source();
    const auto script = Rows(source);
    source.DatabaseVariant = true;
    const auto database = Rows(source);
    // The loop below indexes both lists with one counter, so a different length has to end the
    // test here.
    ASSERT_EQ(script.size(), database.size());
    // For the second computer the script writes NULL in this column, the database variant 0.
    EXPECT_EQ(Column(script, TSqlTable::Computers, 1), (std::vector<std::string>{"2", "NULL"}));
    EXPECT_EQ(Column(database, TSqlTable::Computers, 1), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(Column(script, TSqlTable::Computers, 10), (std::vector<std::string>{"NULL", "NULL"}));
    // The database variant writes the first computer's speed although HasSpeed is false. The
    // second computer has NULL in both variants.
    EXPECT_EQ(Column(database, TSqlTable::Computers, 10),
              (std::vector<std::string>{"2400", "NULL"}));
    EXPECT_EQ(Column(script, TSqlTable::UserValues, 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Column(database, TSqlTable::UserValues, 0), (std::vector<std::string>{"2"}));
    std::size_t differing = 0;
    // Adds 1 for each row that differs, however many of its columns do. The three are the first
    // computer (column 10), the second computer (column 1) and the one user value row with its
    // other ID, so any further difference fails the test.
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
    // The database file lies in a new scratch folder, so the schema's drops meet no tables and
    // must not fail on that.
    const auto loaded =
        test_support::RunProgram(sqlite, {"-bail", database, ".read " + file.string()}, {});
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
    const std::map<std::string, int>& counts = test_support::ExportInventoryTableCounts();
    for (const auto& [table, count] : counts)
        EXPECT_EQ(test_support::RunProgram(sqlite, {database, "select count(*) from " + table}, {})
                      .Output,
                  std::to_string(count) + "\n")
            << table;
    // The quote is doubled in the script and has to come back as a single one.
    EXPECT_EQ(test_support::RunProgram(
                  sqlite, {database, "select DEPARTMENT_NAME from DEPARTMENTS where ID = 2"}, {})
                  .Output,
              "O'Neil's\n");
}

} // namespace
} // namespace quillery
