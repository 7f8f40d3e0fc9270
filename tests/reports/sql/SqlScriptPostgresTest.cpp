/*
 * Loads the exported script into a real PostgreSQL server with psql and queries what arrived. The
 * suite starts one server, and SetUp creates a database named after the running test, so tests do
 * not see each other's tables. Load joins the shipped schema with the inventory and runs the
 * result; Query then reads single values back. A test that changes the inventory has to do so
 * before it calls Load.
 */
#include "reports/sql/SqlScript.h"

#include "reports/ExportInventory.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/PostgresServer.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test_support::TPostgresServer;

// The bytes of the text as lowercase hexadecimal digits, as PostgreSQL's encode(..., 'hex')
// gives them.
std::string Hex(const std::string& text) {
    // Two digits per byte, high half first: "é" is the bytes C3 A9 and gives "c3a9".
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: a plain char may be negative for bytes from 0x80 on and would
    // index outside the digits.
    for (const unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Counts pieces, not bytes, so a piece may be a character of several bytes.
std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// One server for the suite; every test loads into a database of its own.
class SqlScriptOnPostgres : public ::testing::Test, protected test_support::TExportInventory {
protected:
    // Without an installed PostgreSQL the pointer stays null, which SetUp takes as the sign to
    // skip.
    static void SetUpTestSuite() {
        if (!test_support::PostgresBinFolder().empty())
            Server = std::make_unique<TPostgresServer>();
    }
    // Ends the server with the suite instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { Server.reset(); }

    void SetUp() override {
        if (!Server)
            GTEST_SKIP() << "PostgreSQL is not installed (scripts/setup installs it)";
        // The assertion leaves SetUp with the server's own message, before a database is created
        // on a server that does not run.
        ASSERT_TRUE(Server->Running()) << Server->Problem();
        Database = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(Server->CreateDatabase(Database));
    }

    static TSqlScriptOptions Options(bool custom = false, std::string separator = "/") {
        return test_support::ExportScriptOptions(custom, std::move(separator));
    }

    // The script of the shipped schema and the inventory, loaded by psql; its messages.
    test_support::TProgramRun Load(const TSqlScriptOptions& options) {
        const std::string schema =
            test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql"));
        // Source() is taken at this point, so each call exports the inventory as it stands then.
        const auto file = Folder.Write("Export.sql", SqlScriptText(schema, Source(), options));
        return Server->Psql(Database, {"-f", file.string()});
    }

    // A failed query gives a text naming the statement instead of a value, so the caller's
    // comparison fails and shows which query it was.
    std::string Query(const std::string& sql) {
        return Server->QueryValue(Database, sql).value_or("(query failed: " + sql + ")");
    }

    void ExpectTheFixturesRowCounts() {
        for (const auto& [table, count] : test_support::ExportInventoryTableCounts())
            EXPECT_EQ(Query("select count(*) from " + table), std::to_string(count)) << table;
    }

    // With QUILLERY_SHOW=<folder>: the tables and the rows of pc-1 as psql shows them, into
    // sql-postgres.txt there.
    void ShowTablesAndOneComputer() {
        // An unset and an empty variable both turn the output off.
        const char* folder = std::getenv("QUILLERY_SHOW");
        if (!folder || !*folder)
            return;
        std::vector<std::string> commands = {"\\dt"};
        for (const char* table : {"DEPARTMENTS", "CLASSES"})
            commands.push_back("select * from " + std::string(table) + " order by 1");
        // Beyond the two tables shown whole, only tables with a COMPUTER_NAME column are shown,
        // limited to the rows of pc-1.
        for (const TSqlTableDef& def : SqlTables())
            for (const TSqlColumn& column : def.Columns)
                if (column.Name == "COMPUTER_NAME")
                    commands.push_back("select * from " + std::string(def.Name) +
                                       " where COMPUTER_NAME = 'pc-1'" +
                                       (def.Name == "COMPUTERS" ? "" : " order by ID"));
        std::string shown;
        // Each command is printed behind a psql-like prompt, followed by its output. NULL is
        // spelled out to tell it from an empty text.
        for (const std::string& command : commands)
            shown += Database + "=> " + command + "\n" +
                     Server
                         ->Psql(Database, {"-P", "format=aligned", "-P", "footer=on", "-P",
                                           "null=NULL", "-c", command})
                         .Output +
                     "\n";
        std::filesystem::create_directories(folder);
        test_support::WriteFile(std::filesystem::path(folder) / "sql-postgres.txt", shown);
    }

    // Static, because the fixture object is made anew for each test while the server is to last
    // for the suite.
    static inline std::unique_ptr<TPostgresServer> Server;
    std::string Database;
    test_support::TScratchFolder Folder;
};

TEST_F(SqlScriptOnPostgres, LoadsEveryRowAndLoadsAgainOverItself) {
    // The second load drops the tables the first one made.
    for (int load = 0; load < 2; ++load) {
        const auto loaded = Load(Options());
        ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
        ExpectTheFixturesRowCounts();
    }
    // concat_ws leaves out NULL arguments without a trace, which would shift the fields; the speed
    // is therefore turned into the word NULL if it has no value.
    EXPECT_EQ(
        Query("select concat_ws('|', COMPUTER_NAME, DEPARTMENT_ID, USER_NAME, IP_ADDRESSES, "
              "MAC_ADDRESSES, WINDOWS_NAME, WINDOWS_SP, DISK_TOTAL, DISK_FREE, PROCESSOR_COUNT, "
              "coalesce(PROCESSOR_SPEED::text, 'NULL'), MEMORY_SIZE, COLLECT_TIME) from "
              "COMPUTERS where COMPUTER_NAME = 'pc-1'"),
        "pc-1|2|ann|10.0.0.1|00-11-22-33-44-55|Windows XP|Service Pack 2|10240|3072|2|2400|512|"
        "2024-03-20 14:30:05");
    // Each of the three columns is spelled out through coalesce; without it the result would be an
    // empty text whichever of them were NULL.
    EXPECT_EQ(Query("select concat_ws('|', coalesce(DEPARTMENT_ID::text, 'NULL'), "
                    "coalesce(PROCESSOR_COUNT::text, 'NULL'), coalesce(MEMORY_SIZE::text, "
                    "'NULL')) from COMPUTERS where COMPUTER_NAME = 'pc-2'"),
              "NULL|NULL|NULL");
    EXPECT_EQ(Query("select DEPARTMENT_NAME from DEPARTMENTS where ID = 2"), "O'Neil's");
    // Folds the table into one line in ID order, so the numbering, the owning editor and the
    // sequence of the values are checked together.
    EXPECT_EQ(Query("select string_agg(ID || ':' || EDITOR_ID || ':' || CUR_VALUE, ',' order by "
                    "ID) from ADDITIONAL_VALUES"),
              "1:11:B-12,2:12:first,3:12:second,4:12:third");
    ShowTablesAndOneComputer();
}

// Texts are compared as hexadecimal bytes, so line breaks, tabs and control characters cannot be
// altered or hidden by the way psql prints a value.
TEST_F(SqlScriptOnPostgres, TextsLoadAsWrittenAndLongOnesCutToTheirColumn) {
    const struct {
        std::string Column, Value, Stored;
    } cases[] = {
        {"SOFTWARE_NAME", "Line one\r\nline two", "Line one\r\nline two"},
        {"VERSION", "\t1.0\tbeta\x01", "\t1.0\tbeta\x01"},
        {"DEVELOPER", "'Quote''s' \"double\" back\\slash", "'Quote''s' \"double\" back\\slash"},
        {"HOME_PAGE", "Zoë – 編集 ✓", "Zoë – 編集 ✓"},
        // 130 two-byte characters; the column holds 128.
        {"SOFTWARE_NAME", Repeated("é", 130), Repeated("é", 128)},
    };
    // A reference into the fixture's records: the programs added below become part of what Load
    // exports.
    TInventory& inventory = *Records.Get(1).Inventory;
    for (const auto& c : cases) {
        // The other fields keep these defaults, so each program carries just the one text under
        // test.
        TSoftware software{"name", "", "", ""};
        if (c.Column == "SOFTWARE_NAME")
            software.Name = c.Value;
        else if (c.Column == "VERSION")
            software.Version = c.Value;
        else if (c.Column == "DEVELOPER")
            software.Developer = c.Value;
        else
            software.HomePage = c.Value;
        inventory.Software.push_back(software);
    }
    const auto loaded = Load(Options());
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
    // The fixture's own two programs come first.
    int id = 3;
    // Relies on the added programs being numbered right after the first two: the case at index k
    // has ID 3 + k, so the cut text, the fifth case, is ID 7. It keeps 128 characters, which are
    // 256 bytes, so the width counts characters and not bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(Query("select encode(convert_to(" + c.Column +
                        ", 'UTF8'), 'hex') from SOFTWARE where ID = " + std::to_string(id++)),
                  Hex(c.Stored))
            << c.Column << " " << c.Value;
    }
}

TEST_F(SqlScriptOnPostgres, LoadsWithEitherSeparatorPsqlRuns) {
    // A custom separator psql runs statements with: its "\g" sends what it has read so far.
    for (const auto& [custom, separator] :
         {std::pair{false, "/"}, std::pair{true, ";"}, std::pair{true, "\\g"}}) {
        // The three loads share one database, so each script first has to drop the tables of the
        // one before.
        const auto loaded = Load(Options(custom, separator));
        ASSERT_EQ(loaded.ExitCode, 0) << separator << "\n" << loaded.Output;
        ExpectTheFixturesRowCounts();
    }
}

} // namespace
} // namespace quillery
