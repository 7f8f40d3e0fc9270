/*
 * Holds the shipped SQL schema against the table definitions the program exports with. One test
 * reads the script as text and expects all drops first and then all creates, in the order of
 * SqlTables. The others run it through the sqlite3 program, comparing the created columns with the
 * definitions and loading generated rows into each table. They are skipped where sqlite3 is
 * absent.
 */
#include "reports/sql/SqlScriptWriter.h"
#include "reports/sql/SqlTables.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test_support::RunProgram;

std::string Schema() {
    return test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql"));
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to return here: substr throws when its start is npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The statements of the schema as a database export reads them: split at each ";".
std::vector<std::string> Statements(const std::string& script) {
    std::vector<std::string> statements;
    std::size_t start = 0;
    // Splits at every semicolon, even inside a literal or a comment, so the schema can have none
    // there. "a; b;" gives "a" and "b".
    for (std::size_t end; (end = script.find(';', start)) != std::string::npos; start = end + 1)
        statements.push_back(Trimmed(script.substr(start, end - start)));
    // A last statement without its semicolon is not in the result; this check reports it.
    EXPECT_EQ(Trimmed(script.substr(start)), "") << "text after the last statement";
    return statements;
}

TEST(ShippedSqlSchema, DropsThenCreatesEveryTableWithPlainStatements) {
    const std::vector<std::string> statements = Statements(Schema());
    // Stops the test on a wrong count, since the loop indexes up to twice the table count. With n
    // tables, table i is dropped at index i and created at n + i.
    ASSERT_EQ(statements.size(), 2 * SqlTableCount);
    for (std::size_t i = 0; i < SqlTableCount; ++i) {
        const std::string name(SqlTables()[i].Name);
        EXPECT_EQ(statements[i], "drop table if exists " + name);
        // rfind with position 0 matches only at the start, so this is a test for the prefix.
        EXPECT_EQ(statements[SqlTableCount + i].rfind("create table " + name + " (", 0), 0u)
            << statements[SqlTableCount + i];
    }
}

// SQLite in a scratch folder, as a user loads the script there.
class ShippedSqlSchemaOnSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        Sqlite = test_support::FindProgramOnPath("sqlite3");
        if (Sqlite.empty())
            GTEST_SKIP() << "sqlite3 is not installed (scripts/setup installs it)";
    }

    // The -bail option stops at the first error with a nonzero exit code. Each call is a new
    // process on the same file, so tables from one call are there in the next.
    test_support::TProgramRun Run(const std::string& command) {
        return RunProgram(Sqlite, {"-bail", (Folder / "inventory.db").string(), command}, {});
    }

    std::string Sqlite;
    test_support::TScratchFolder Folder;
};

// Lower case, because the test compares it with lower(type) from SQLite.
std::string ColumnType(const TSqlColumn& column) {
    switch (column.Type) {
    case TSqlColumnType::Integer:
        return "integer";
    case TSqlColumnType::Text:
        return "varchar(" + std::to_string(column.Width) + ")";
    case TSqlColumnType::DateTime:
        return "timestamp";
    }
    return {};
}

TEST_F(ShippedSqlSchemaOnSqlite, CreatesTheColumnsAtTheirWidthsTwiceOver) {
    const auto schema = Folder.Write("SQL.sql", Schema());
    // The second run drops what the first created.
    for (int run = 0; run < 2; ++run) {
        const auto created = Run(".read " + schema.string());
        ASSERT_EQ(created.ExitCode, 0) << created.Output;
    }
    for (const TSqlTableDef& def : SqlTables()) {
        // One "name|type" line per column in table order, the default output format of sqlite3. A
        // text column of width 64 ends in "|varchar(64)".
        std::string expected;
        for (const TSqlColumn& column : def.Columns)
            expected += std::string(column.Name) + "|" + ColumnType(column) + "\n";
        const auto columns =
            Run("select name, lower(type) from pragma_table_info('" + std::string(def.Name) + "')");
        EXPECT_EQ(columns.Output, expected) << def.Name;
    }
}

TEST_F(ShippedSqlSchemaOnSqlite, LoadsStatementsOfEveryTable) {
    TSqlScriptOptions options;
    // Any date gives the same literal, which brings its own quotes.
    options.FormatDateTime = [](double) { return std::string("'2003-12-20 14:05:09'"); };
    std::string script = Schema();
    // The keys are views, not copies, so the names in SqlTables must outlive the map.
    std::map<std::string_view, int> rows;
    for (const TSqlTableDef& def : SqlTables()) {
        // The position in SqlTables serves as the enumerator, which needs both to have the same
        // order.
        const auto table = static_cast<TSqlTable>(&def - SqlTables().data());
        // One to three rows by column count, for example 1 + 5 % 3 = 3 for five columns, so that
        // the expected counts are not the same for every width.
        const int count = 1 + static_cast<int>(def.Columns.size() % 3);
        for (int r = 0; r < count; ++r) {
            TSqlRow row{table, {}};
            for (std::size_t c = 0; c < def.Columns.size(); ++c) {
                const TSqlColumn& column = def.Columns[c];
                // The second row has only its first column set; the load fails if the schema
                // demands a value in any other column.
                if (r == 1 && c > 0)
                    row.Values.emplace_back(std::monostate{});
                else if (column.Type == TSqlColumnType::Integer)
                    row.Values.emplace_back(std::int64_t{r + 1});
                else if (column.Type == TSqlColumnType::DateTime)
                    row.Values.emplace_back(TSqlDateTime{37975.5});
                else
                    row.Values.push_back(SqlText(table, c, std::string(200, 'x') + "O'Neil"));
            }
            AppendInsertStatement(script, row, options);
        }
        rows[def.Name] = count;
    }
    const auto loaded = Run(".read " + Folder.Write("Export.sql", script).string());
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
    for (const auto& [name, count] : rows)
        EXPECT_EQ(Run("select count(*) from " + std::string(name)).Output,
                  std::to_string(count) + "\n")
            << name;
}

} // namespace
} // namespace quillery
