/*
 * Exercises the ODBC layer through real drivers. The catalog test lists drivers and tries
 * connections by itself, while the parameterised suite repeats its tests for SQLite and
 * PostgreSQL. There SetUp connects to a database from the test helper and creates table T; the
 * tests then write through Connection and read back through Database, so the code under test does
 * not check itself. Rows pass through a buffer that is sent when full and once more at the end.
 */
#include "reports/odbc/Odbc.h"
#include "reports/odbc/OdbcCatalog.h"
#include "reports/odbc/OdbcParameters.h"

#include "reports/database/TestDatabases.h"
#include "util/DateTimeText.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillery {
namespace {

using test_support::TTestDatabaseKind;

TEST(OdbcCatalog, ListsTheInstalledDriversAndTriesConnections) {
    const std::vector<std::string> drivers = OdbcDrivers();
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "SQLite3"), drivers.end());
    test_support::TScratchFolder folder;
    EXPECT_EQ(TestOdbcConnection("DRIVER=SQLite3;Database=" + (folder / "a.db").string(), 5), "");
    // A data source file names the driver and the database.
    const auto file = folder.Write(
        "inventory.dsn", "[ODBC]\nDRIVER=SQLite3\nDatabase=" + (folder / "b.db").string() + "\n");
    EXPECT_EQ(TestOdbcConnection("FILEDSN=" + file.string(), 5), "");
    // The message has to carry the SQLSTATE, yet must not repeat the password from the connection
    // string.
    const std::string failure = TestOdbcConnection("DRIVER={No Such Driver};Pwd=hidden", 5);
    EXPECT_NE(failure.find("SQLSTATE"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("hidden"), std::string::npos) << failure;
}

class OdbcStatements : public ::testing::TestWithParam<TTestDatabaseKind> {
protected:
    void SetUp() override {
        Database = test_support::MakeTestDatabase(GetParam());
        // A skip here returns from SetUp and keeps the test body from running, so nothing uses the
        // unopened connection.
        if (const std::string why = Database->Unavailable(); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_EQ(Connection.Connect(Database->NewDatabase(), 10), "");
        ASSERT_EQ(Connection.Execute("create table T (N integer, S varchar(8), W timestamp)", 10),
                  "");
    }

    std::unique_ptr<test_support::TTestDatabase> Database;
    // Declared after Database and therefore destroyed first: the connection goes away before the
    // database object behind it.
    TOdbcConnection Connection;
};

TEST_P(OdbcStatements, ArraysAndSingleRowsStoreTheSameValues) {
    for (const bool arrays : {true, false}) {
        SCOPED_TRACE(arrays ? "arrays" : "row by row");
        ASSERT_EQ(Connection.Execute("delete from T", 10), "");
        TOdbcStatement insert(Connection, 10);
        ASSERT_EQ(insert.Prepare("insert into T (N, S, W) values (?, ?, ?)"), "");
        // With arrays false the && stops early, UseParameterArrays is not called, and the
        // statement takes one row per execution.
        const bool asArray = arrays && UseParameterArrays(insert, 3);
        EXPECT_EQ(asArray, arrays) << "both drivers take parameter arrays";
        // The capacity must match the statement's mode: three rows for an array, one otherwise.
        // The text width 8 is that of column S.
        TOdbcParameterRows rows({{TOdbcParameterType::Integer},
                                 {TOdbcParameterType::Text, 8},
                                 {TOdbcParameterType::DateTime}},
                                asArray ? 3 : 1, Connection.WideText());
        // With capacity 1 each call executes; with capacity 3 only the call after the third row
        // does.
        const auto send = [&] {
            if (rows.Full()) {
                EXPECT_EQ(rows.Execute(insert, asArray).FailedRows, 0u);
            }
        };
        rows.AddRow();
        rows.SetInteger(0, -2147483647);
        rows.SetText(1, "a'b;--");
        rows.SetDateTime(2, {2024, 2, 29, 23, 59, 58, 0});
        send();
        // N and W are left unset here and must arrive as NULL. In row by row mode this also shows
        // that the values of the first row do not linger in the reused buffer.
        rows.AddRow();
        // Seven characters but eleven bytes of UTF-8, so the text fits varchar(8) only if the
        // width counts characters.
        rows.SetText(1, "Grüße ✓");
        send();
        rows.AddRow();
        rows.SetInteger(0, 0);
        rows.SetText(1, "");
        send();
        // Sends whatever a partly filled buffer still holds. Here both modes have sent everything,
        // so it must report no failure and add no fourth row.
        EXPECT_EQ(rows.Execute(insert, asArray).FailedRows, 0u);
        const std::string stamp = GetParam() == TTestDatabaseKind::SQLite
                                      ? "2024-02-29 23:59:58.000"
                                      : "2024-02-29 23:59:58";
        // The order expects a bytewise collation: the empty text, then "G" (0x47), then "a"
        // (0x61). The empty text must stay distinct from NULL.
        EXPECT_EQ(Database->Rows("select N, S, W from T order by S"),
                  (std::vector<std::string>{"0||NULL", "NULL|Grüße ✓|NULL",
                                            "-2147483647|a'b;--|" + stamp}));
    }
}

TEST_P(OdbcStatements, RolledBackRowsAreGoneAndFailuresCarryTheDriversText) {
    ASSERT_EQ(Connection.SetAutoCommit(false), "");
    ASSERT_EQ(Connection.Execute("insert into T (N) values (1)", 10), "");
    ASSERT_EQ(Connection.Rollback(), "");
    ASSERT_EQ(Connection.Execute("insert into T (N) values (2)", 10), "");
    ASSERT_EQ(Connection.Commit(), "");
    EXPECT_EQ(Database->Rows("select N from T"), std::vector<std::string>{"2"});
    // PostgreSQL folds the unquoted name to lower case, so the search below ignores case.
    const std::string error = Connection.Execute("select NOPE from T", 10);
    EXPECT_NE(LowerCase(error).find("nope"), std::string::npos) << error;
    EXPECT_NE(error.find("SQLSTATE"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Drivers, OdbcStatements,
                         ::testing::Values(TTestDatabaseKind::SQLite,
                                           TTestDatabaseKind::PostgreSQL),
                         [](const auto& info) { return test_support::KindName(info.param); });

} // namespace
} // namespace quillery
