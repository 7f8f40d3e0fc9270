/*
 * Exports the shared test inventory over ODBC into real SQLite and PostgreSQL databases and reads
 * the tables back. The DatabaseExport fixture joins the inventory, a test database, a recording
 * progress window and an interaction that collects error texts; its tests change one of these or
 * the script, call Export, then compare the result, the errors, the rows and the progress calls.
 * Tests of the time-outs stand outside the fixture and build the same objects themselves. The last
 * test needs no database and only checks how a script is split into statements.
 */
#include "reports/database/DatabaseWriter.h"

#include "localization/Localization.h"
#include "reports/ExportInventory.h"
#include "reports/database/TestDatabases.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/LoopbackListener.h"
#include "support/ScriptedInteraction.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test_support::TTestDatabaseKind;

// Read from the source tree at each call. The failure cases replace exact passages of this text,
// so rewording the template can leave a case with nothing to replace.
std::string ShippedScript() {
    return test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql"));
}

// What the export told its window, one line per call, and a stop pressed at the first row of
// a chosen table.
class TRecordingProgress : public TDatabaseExportProgress {
public:
    std::optional<TSqlTable> StopIn;
    // Rows of that table written before the stop reads as pressed.
    int RowsBeforeStop = 0;
    // Grows over several exports; a test that exports in a loop clears it between runs.
    std::vector<std::string> Calls;
    int Steps = 0;

    // Counts its own calls, but only while the chosen table is current. With RowsBeforeStop at 2
    // the first two calls see 0 and 1 and answer false, and the third sees 2 and answers true, so
    // two rows get written when it is asked before each row.
    bool NeedExit() override {
        return StopIn && Current == *StopIn && AskedInTable++ >= RowsBeforeStop;
    }
    // Both counters start again here, so the "end" line and the stop refer to this table alone.
    void BeginTable(TSqlTable table, int itemCount) override {
        Current = table;
        Steps = 0;
        AskedInTable = 0;
        Calls.push_back("begin " + std::string(SqlTableDef(table).Name) + " " +
                        std::to_string(itemCount));
    }
    void Advance() override { ++Steps; }
    void EndTable(TSqlTable table) override {
        Calls.push_back("end " + std::string(SqlTableDef(table).Name) + " after " +
                        std::to_string(Steps));
        // An empty optional equals no table, so NeedExit answers false between tables.
        Current.reset();
    }

private:
    std::optional<TSqlTable> Current;
    int AskedInTable = 0;
};

// gtest builds a new fixture object for each test, so a test may change the inherited inventory
// without touching the next one.
class DatabaseExport : public ::testing::TestWithParam<TTestDatabaseKind>,
                       protected test_support::TExportInventory {
protected:
    void SetUp() override {
        InitLocalization();
        Database = test_support::MakeTestDatabase(GetParam());
        // A skip in SetUp keeps the test body from running, so the tests need no check of their
        // own for a missing database.
        if (const std::string why = Database->Unavailable(); !why.empty())
            GTEST_SKIP() << why;
    }

    // The default argument is evaluated at each call. A database is requested for each export too,
    // and the two numbers beside it are the time-outs.
    TDatabaseExportResult Export(const std::string& script = ShippedScript()) {
        TSqlRowSource source = Source();
        // Selects the rows meant for a database, which differ from those of the SQL script; for
        // one, a computer without a department gets 0 instead of NULL.
        source.DatabaseVariant = true;
        return WriteInventoryToDatabase({Database->NewDatabase(), 10, 10}, script, source,
                                        Progress);
    }

    // A date-time as the database shows it: the SQLite driver writes the fraction too.
    std::string Time(const std::string& text) const {
        return GetParam() == TTestDatabaseKind::SQLite ? text + ".000" : text;
    }

    std::vector<std::string> Errors() const { return User.Texts("error"); }

    std::unique_ptr<test_support::TTestDatabase> Database;
    test_support::TScriptedInteraction User;
    TRecordingProgress Progress;
};

// Item counts are not row counts: HARDWARE begins with 2, the computers, though it ends up with 3
// rows. The calls are compared as one list, so the order of the tables is checked as well.
TEST_P(DatabaseExport, WritesEveryTableWithItsRowsAndShowsItsProgress) {
    ASSERT_EQ(Export(), TDatabaseExportResult::Exported);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    for (const auto& [table, count] : test_support::ExportInventoryTableCounts())
        EXPECT_EQ(Database->Count(table), count) << table;
    // Bars advance per department, computer or class, and once per computer for the hardware,
    // software and history tables; the item counts are those of the listed objects.
    EXPECT_EQ(Progress.Calls, (std::vector<std::string>{
                                  "begin DEPARTMENTS 2",
                                  "end DEPARTMENTS after 2",
                                  "begin COMPUTERS 2",
                                  "end COMPUTERS after 2",
                                  "begin CLASSES 3",
                                  "end CLASSES after 3",
                                  "begin HARDWARE 2",
                                  "end HARDWARE after 2",
                                  "begin SOFTWARE 2",
                                  "end SOFTWARE after 2",
                                  "begin HISTORY 2",
                                  "end HISTORY after 2",
                                  "begin ADDITIONAL_EDITORS 2",
                                  "end ADDITIONAL_EDITORS after 0",
                                  "begin ADDITIONAL_VALUES 2",
                                  "end ADDITIONAL_VALUES after 0",
                                  "begin USER_EDITORS 1",
                                  "end USER_EDITORS after 0",
                                  "begin USERS 2",
                                  "end USERS after 0",
                                  "begin USER_VALUES 2",
                                  "end USER_VALUES after 0",
                                  "begin JOURNALS 1",
                                  "end JOURNALS after 0",
                                  "begin JOURNAL_EDITORS 1",
                                  "end JOURNAL_EDITORS after 0",
                                  "begin JOURNAL_RECORDS 2",
                                  "end JOURNAL_RECORDS after 0",
                                  "begin JOURNAL_VALUES 2",
                                  "end JOURNAL_VALUES after 0",
                              }));
}

TEST_P(DatabaseExport, StoresOneComputerFieldByField) {
    ASSERT_EQ(Export(), TDatabaseExportResult::Exported);
    const std::string columns = "COMPUTER_NAME, DEPARTMENT_ID, USER_NAME, IP_ADDRESSES, "
                                "MAC_ADDRESSES, WINDOWS_NAME, WINDOWS_SP, DISK_TOTAL, DISK_FREE, "
                                "PROCESSOR_COUNT, PROCESSOR_SPEED, MEMORY_SIZE, COLLECT_TIME";
    // Rows gives one text per row, its fields joined by "|" and a missing value shown as NULL,
    // while an empty text shows as nothing between two bars. For "pc-1" the memory size 512 comes
    // from the device text "512 Mb", and the disk sizes are in units of 1024 * 1024 bytes.
    EXPECT_EQ(Database->Rows("SELECT " + columns + " FROM COMPUTERS ORDER BY COMPUTER_NAME"),
              (std::vector<std::string>{
                  "pc-1|2|ann|10.0.0.1|00-11-22-33-44-55|Windows XP|Service Pack 2|10240|3072|2|"
                  "2400|512|" +
                      Time("2024-03-20 14:30:05"),
                  // No department is 0; no processor data leaves count and speed NULL.
                  "pc-2|0|bob|||||0|0|NULL|NULL|NULL|" + Time("2024-03-21 08:30:05"),
              }));
    // The three events belong to one group and so share its time. Only the hardware event has a
    // class, and it is stored under the class's own name, not the alias it was recorded with.
    EXPECT_EQ(Database->Rows("SELECT ID, COMPUTER_NAME, EVENT_TIME, SOURCE_TYPE, CLASS_NAME, "
                             "OLD_VALUE, NEW_VALUE FROM HISTORY ORDER BY ID"),
              (std::vector<std::string>{
                  "1|pc-1|" + Time("2024-03-19 09:30:05") + "|Windows|NULL|Windows 2000|Windows XP",
                  "2|pc-1|" + Time("2024-03-19 09:30:05") + "|Hardware|Monitor|NULL|Wide",
                  "3|pc-1|" + Time("2024-03-19 09:30:05") + "|Software|NULL|Old Mail|NULL",
              }));
    // The user value IDs leave a gap before the values of each user record.
    EXPECT_EQ(Database->Rows("SELECT ID, USER_ID, CUR_VALUE FROM USER_VALUES ORDER BY ID"),
              std::vector<std::string>{"2|1|555-1234"});
}

TEST_P(DatabaseExport, StoresHostileLongAndForeignTextsAsTheyAre) {
    TInventory& first = *Records.Get(0).Inventory;
    // Pasted into a statement between quotes, this text would end the literal and drop the table.
    // The count of 2 below shows that it was stored as plain data.
    const std::string hostile = "'); DROP TABLE COMPUTERS; --";
    first.UserName = hostile;
    // Covers a quote and characters of two, three and four bytes in UTF-8; the last kind takes two
    // units in UTF-16, where a conversion by single units would break it.
    first.WindowsName = "Büro — ✓ 𝄞 O'Neil";
    std::string addresses;
    // Gives 390 characters: 9 addresses of 8, 31 of 9 and 39 commas. That is well over the 128
    // expected to be kept, so the cut falls inside the list.
    for (int i = 1; i <= 40; ++i)
        addresses += (i > 1 ? "," : "") + std::string("10.0.0.") + std::to_string(i);
    first.IPAddresses = addresses;
    ASSERT_EQ(Export(), TDatabaseExportResult::Exported);
    EXPECT_EQ(Database->Count("COMPUTERS"), 2);
    EXPECT_EQ(Database->Rows("SELECT USER_NAME, WINDOWS_NAME, IP_ADDRESSES FROM COMPUTERS WHERE "
                             "COMPUTER_NAME = 'pc-1'"),
              std::vector<std::string>{hostile + "|Büro — ✓ 𝄞 O'Neil|" +
                                       CutToCharacters(addresses, 128)});
}

// One change to the shipped script and the outcome it must lead to. From has to match the template
// to the letter, line breaks included.
struct TScriptCase {
    const char* Name;
    // The shipped script changed: the text replaced, and what replaces it.
    const char* From;
    const char* To;
    TDatabaseExportResult Result;
    // The start of the one error shown; empty for none.
    const char* Error;
    // A text the error names.
    const char* Names;
};

// The cases fail at different stages: a drop that fails is passed over, a create that fails ends
// the run, a table the script never made fails when it is opened, and a refused row fails only the
// final result. In the last case the CHECK turns away "bob", the user of "pc-2".
const TScriptCase ScriptCases[] = {
    {"FailingDropIgnored", "drop table if exists DEPARTMENTS;",
     "DROP TABLE NOPE;\ndrop table if exists DEPARTMENTS;", TDatabaseExportResult::Exported, "",
     ""},
    {"CreateTypo", "create table CLASSES", "craete table CLASSES", TDatabaseExportResult::Failed,
     "Unable to execute the following SQL command from template file:\r\n\r\ncraete table "
     "CLASSES (",
     "Reason:"},
    {"NoJournalsTable", "create table JOURNALS (\n  ID integer,\n  JOURNAL_NAME varchar(128)\n);",
     "", TDatabaseExportResult::Failed, "Unable to open table JOURNALS. Reason:\r\n", ""},
    // A row the database refuses is counted, and the run is no success.
    {"RowRefused", "USER_NAME varchar(128),", "USER_NAME varchar(128) CHECK (USER_NAME <> 'bob'),",
     TDatabaseExportResult::Failed,
     "Table COMPUTERS: ", "row(s) could not be exported. First reason:\r\n"},
};

TEST_P(DatabaseExport, ScriptAndTableFailures) {
    for (const TScriptCase& item : ScriptCases) {
        SCOPED_TRACE(item.Name);
        const std::string shipped = ShippedScript();
        const std::string script = ReplaceAll(shipped, item.From, item.To);
        // Without this a case whose From no longer occurs would run the unchanged script and test
        // nothing.
        ASSERT_NE(script, shipped) << "the case changes nothing";
        // A new interaction for each case, read in place of the fixture's User, so that errors of
        // earlier cases are not counted again.
        test_support::TScriptedInteraction user;
        Progress.Calls.clear();
        EXPECT_EQ(Export(script), item.Result);
        const std::vector<std::string> errors = user.Texts("error");
        if (std::string(item.Error).empty()) {
            EXPECT_EQ(errors, std::vector<std::string>{});
            continue;
        }
        // Has to be an ASSERT: the lines below index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the very start, so a result of 0 means "starts
        // with".
        EXPECT_EQ(errors[0].rfind(item.Error, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(item.Names), std::string::npos) << errors[0];
    }
}

// Runs on PostgreSQL alone, since pg_sleep is a function of that server.
TEST(DatabaseExportStatementTimeOut, AStatementThatOverrunsItFailsTheRun) {
    InitLocalization();
    auto database = test_support::MakeTestDatabase(TTestDatabaseKind::PostgreSQL);
    if (const std::string why = database->Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    test_support::TScriptedInteraction user;
    TRecordingProgress progress;
    test_support::TExportInventory inventory;
    // Without the time-out the statement ends after 30 s and the export goes on.
    EXPECT_EQ(WriteInventoryToDatabase({database->NewDatabase(), 10, 1},
                                       "select pg_sleep(30);\n" + ShippedScript(),
                                       inventory.Source(), progress),
              TDatabaseExportResult::Failed);
    const std::vector<std::string> errors = user.Texts("error");
    ASSERT_EQ(errors.size(), 1u);
    // The statement is quoted in the message as it was run, without its semicolon.
    EXPECT_EQ(errors[0].rfind("Unable to execute the following SQL command from template "
                              "file:\r\n\r\nselect pg_sleep(30)\r\n",
                              0),
              0u)
        << errors[0];
}

// The typo is in a later statement than the one that creates DEPARTMENTS, so that table is there
// but empty.
TEST_P(DatabaseExport, NothingIsAppendedAfterAFailingCreate) {
    EXPECT_EQ(Export(ReplaceAll(ShippedScript(), "create table CLASSES", "craete table CLASSES")),
              TDatabaseExportResult::Failed);
    EXPECT_EQ(Database->Count("DEPARTMENTS"), 0);
    // No BeginTable call means that the rows were not started before the creation script had gone
    // through.
    EXPECT_EQ(Progress.Calls, std::vector<std::string>{});
}

// A stop is neither a success nor an error: it has its own result and shows no message. Tables
// before HARDWARE are complete, and SOFTWARE, which comes after it, stays empty.
TEST_P(DatabaseExport, StopKeepsTheTablesWrittenBeforeAndTheRowsPostedSoFar) {
    // 0 stops before the first row; 2 stops with one of the three hardware rows still to write.
    for (const int rows : {0, 2}) {
        SCOPED_TRACE(rows);
        Progress.Calls.clear();
        Progress.StopIn = TSqlTable::Hardware;
        Progress.RowsBeforeStop = rows;
        EXPECT_EQ(Export(), TDatabaseExportResult::Stopped);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        EXPECT_EQ(Database->Count("DEPARTMENTS"), 2);
        EXPECT_EQ(Database->Count("COMPUTERS"), 2);
        EXPECT_EQ(Database->Count("CLASSES"), 3);
        // The stopped table's transaction is committed, not dropped with the connection.
        EXPECT_EQ(Database->Count("HARDWARE"), rows);
        EXPECT_EQ(Database->Count("SOFTWARE"), 0);
        // EndTable is called for the stopped table too. After two rows the bar has moved once,
        // because both belong to "pc-1" and it advances per computer.
        EXPECT_EQ(Progress.Calls.back(), "end HARDWARE after " + std::to_string(rows ? 1 : 0));
    }
}

// Runs each TEST_P once per driver and adds the kind's name to the test's name, where gtest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, DatabaseExport,
                         ::testing::Values(TTestDatabaseKind::SQLite,
                                           TTestDatabaseKind::PostgreSQL),
                         [](const auto& info) { return test_support::KindName(info.param); });

TEST(DatabaseExportLogin, ServerThatNeverAnswersFailsWithinTheLoginTimeOut) {
    InitLocalization();
    // The port is open but nothing is read or answered, so the connection is made and the wait
    // falls in the login. The time-outs of 2 passed below keep that wait short.
    test_support::TLoopbackListener silent(test_support::TPeerReads::Nothing);
    test_support::TScriptedInteraction user;
    TRecordingProgress progress;
    test_support::TExportInventory inventory;
    // The password is a word that would not occur in a message by chance, so the search at the end
    // can tell whether the connection string leaked into the error.
    const std::string connection =
        "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(silent.Port()) +
        ";Database=inventory;Uid=admin;Pwd=s3cret-word;";
    EXPECT_EQ(
        WriteInventoryToDatabase({connection, 2, 2}, ShippedScript(), inventory.Source(), progress),
        TDatabaseExportResult::Failed);
    const std::vector<std::string> errors = user.Texts("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Unable to open database. Reason:\r\n", 0), 0u) << errors[0];
    // The connection string may hold a password: no error text repeats it.
    EXPECT_EQ(errors[0].find("s3cret-word"), std::string::npos) << errors[0];
}

// Parts left empty after trimming are dropped, so stray semicolons give no statements. In the last
// case trimming stops at code 31, which keeps the blanks next to it; the second part loses codes 1
// and 30 and the blank at its front but keeps code 127 at its end.
TEST(DatabaseExportStatements, SplitAtEverySemicolonAndTrimmedOfControls) {
    const struct {
        const char* Script;
        std::vector<std::string> Statements;
    } cases[] = {
        {"", {}},
        {" ;\r\n;\t;", {}},
        {"drop table A;\r\n\r\ncreate table A (X integer);\r\n",
         {"drop table A", "create table A (X integer)"}},
        // No text after the last ";" is needed, and a ";" inside a literal splits as well.
        {"insert into A values ('x;y')", {"insert into A values ('x", "y')"}},
        // Code 31 is kept, every other code up to 32 goes.
        {"\x1f select 1 \x1f;\x01\x1e select 2\x7f", {"\x1f select 1 \x1f", "select 2\x7f"}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(CreationStatements(item.Script), item.Statements) << item.Script;
}

} // namespace
} // namespace quillery
