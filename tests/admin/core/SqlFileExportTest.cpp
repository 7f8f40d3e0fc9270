/*
 * Runs the SQL file export from start to finish in a program folder of its own and searches the
 * text it writes. A script consists of the creation script followed by INSERT statements for
 * departments, computers and history. The tests vary the date format, the statement separator and
 * the history filters in the shared options, then export again. The failure tests check that the
 * user is told the file's name and that whatever stood at the target stays.
 */
#include "admin/core/SqlFileExport.h"

#include "database/departments/Departments.h"
#include "database/history/HistorySettings.h"
#include "database/records/InventoryDatas.h"
#include "options/InventoryOptions.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/InstalledFormats.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;
using ::testing::ElementsAre;

// The search resumes one character after each hit, not behind it, so overlapping hits count too.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A program folder with the shipped creation script and two computers' data files; the
// program-wide options, filters, departments and records go back to their defaults after.
class SqlFileExport : public ::testing::Test {
protected:
    // Home is a member and therefore complete before this body runs, so the files can be written
    // into its folder.
    SqlFileExport() {
        WriteFile(Home.Path() / "Templates/SQL.sql",
                  ReadFile(test_support::SourcePath("Templates/SQL.sql")));
        for (const char* host : {"PC-ALPHA", "PC-BETA"})
            Home.WriteData(
                std::string(host) + ".ini",
                test_support::ReadFixture(std::string("desktop/Inventory/") + host + ".ini"));
        auto department = std::make_unique<TDepartment>();
        // The name has two apostrophes that SQL needs doubled. The host below is in lower case to
        // show that it still matches PC-BETA.
        department->Name = "O'Neil's";
        department->Hosts.Add("pc-beta");
        Departments().Add(std::move(department));
    }
    // This body runs before the members are destroyed, so the loaded records are gone before Home
    // is.
    ~SqlFileExport() override {
        InventoryDatas().Clear();
        Departments().Clear();
        InventoryOptions().ExportToSQL = {};
        HistorySettings().Filters = {};
    }

    // Exports to the file and returns what was written.
    std::string Export(const std::string& name = "Export.sql") {
        // ASSERT_TRUE cannot be used in a function that returns a value. After a failed export the
        // test therefore goes on, with the collected errors in its message.
        EXPECT_TRUE(ExportSqlScriptFile((Home.Path() / name).string())) << Errors();
        return ReadFile(Home.Path() / name);
    }
    std::string Errors() const {
        std::string all;
        for (const std::string& text : User.Texts("error"))
            all += text + "\n";
        return all;
    }

    test_support::TProgramHome Home{"Inventory", "Templates"};
    test_support::TInstalledFormats German{test_support::GermanFormats()};
    test_support::TScriptedInteraction User;
};

TEST_F(SqlFileExport, WritesTheCreationScriptThenTheRowsOfTheLoadedRecords) {
    const std::string script = Export();
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(script.rfind("drop table if exists DEPARTMENTS;\r\n", 0), 0u);
    // Equal counts mean that no line feed lacks its carriage return.
    EXPECT_EQ(Occurrences(script, "\n"), Occurrences(script, "\r\n"));
    EXPECT_EQ(Occurrences(script, "INSERT INTO COMPUTERS "), 2u);
    // The department gets number 1, and the row of PC-BETA refers to it by that number. PC-ALPHA
    // belongs to no department and gets NULL.
    EXPECT_NE(script.find("VALUES (\r\n  1, 'O''Neil''s');"), std::string::npos);
    // PC-BETA is listed by the department, case aside.
    EXPECT_NE(script.find("VALUES (\r\n  'PC-BETA',\r\n  1,\r\n"), std::string::npos);
    EXPECT_NE(script.find("VALUES (\r\n  'PC-ALPHA',\r\n  NULL,\r\n"), std::string::npos);
    EXPECT_EQ(Occurrences(script, "INSERT INTO HISTORY "), 4u);
    EXPECT_TRUE(User.Calls().empty());
}

TEST_F(SqlFileExport, WritesDatesAndEndsStatementsAsTheOptionsSay) {
    // CommandsSeparator 0 ends statements with a semicolon whatever CustomSeparator says, as the
    // second row shows with GO. With 1 the custom text goes on a line of its own, except a
    // semicolon, which stays directly behind the statement.
    const struct {
        std::int32_t DateTimeFormat;
        std::string CustomFormat;
        std::int32_t CommandsSeparator;
        std::string CustomSeparator;
        std::string CollectTime, Terminator;
    } cases[] = {
        // Like the system: the locale's date and time; the pattern and separator stay unused.
        {0, "'yyyy'", 0, "/", "'15.03.23 14:30:05'", ";"},
        {1, "\"dd.mm.yyyy hh:mm\"", 0, "GO", "\"15.03.2023 14:30\"", ";"},
        {1, "'yyyy-mm-dd hh:mm:ss'", 1, "GO", "'2023-03-15 14:30:05'", "\r\nGO"},
        {1, "'yyyy-mm-dd hh:mm:ss'", 1, "/", "'2023-03-15 14:30:05'", "\r\n/"},
        {1, "'yyyy-mm-dd'", 1, ";", "'2023-03-15'", ";"},
    };
    for (const auto& c : cases) {
        InventoryOptions().ExportToSQL = {"", c.DateTimeFormat, c.CustomFormat, c.CommandsSeparator,
                                          c.CustomSeparator};
        const std::string script = Export();
        // For a semicolon this is ");" and a line break; for GO the bracket ends its line and GO
        // fills the next.
        const std::string end = ")" + c.Terminator + "\r\n";
        // The time is searched together with the end of the statement, so it must also be the last
        // value of its row.
        EXPECT_NE(script.find(",\r\n  " + c.CollectTime + end), std::string::npos)
            << c.CustomFormat << " " << c.CollectTime;
        // The creation script ends its statements the same way.
        EXPECT_NE(script.find("drop table if exists COMPUTERS" + c.Terminator + "\r\n"),
                  std::string::npos)
            << c.CustomSeparator;
        // Each INSERT adds one such ending and the creation script adds fifteen, so a single
        // statement ended in another way would upset the sum.
        EXPECT_EQ(Occurrences(script, end), 15 + Occurrences(script, "\r\nINSERT INTO "))
            << c.CustomSeparator;
    }
}

TEST_F(SqlFileExport, AppliesTheHistoryFiltersOnlyWhenSwitchedOnForIt) {
    // Switching the address events off has no effect on the export by itself: all four rows are
    // still written until ForExportToSQLFile is set too.
    HistorySettings().Filters.IPAddresses = false;
    EXPECT_EQ(Occurrences(Export(), "INSERT INTO HISTORY "), 4u);
    HistorySettings().Filters.ForExportToSQLFile = true;
    const std::string filtered = Export();
    // The software and user events of the newer group; the hardware event names a class that
    // is not registered, and the older group holds only the address change.
    EXPECT_EQ(Occurrences(filtered, "INSERT INTO HISTORY "), 2u);
    EXPECT_NE(filtered.find("(\r\n  2, 'PC-ALPHA',"), std::string::npos);
    EXPECT_EQ(filtered.find("'10.0.0.4'"), std::string::npos);
}

TEST_F(SqlFileExport, AMissingCreationScriptIsNamedAndNothingIsWritten) {
    fs::remove(Home.Path() / "Templates/SQL.sql");
    // Known content at the target shows that a failed export does not even empty the file.
    WriteFile(Home.Path() / "Export.sql", "kept");
    EXPECT_FALSE(ExportSqlScriptFile((Home.Path() / "Export.sql").string()));
    // The message names the script relative to the program folder and with a backslash, not by the
    // path used to remove it above.
    EXPECT_THAT(User.Texts("error"),
                ElementsAre("Unable to open template file: \r\n\"Templates\\SQL.sql\"."));
    EXPECT_EQ(ReadFile(Home.Path() / "Export.sql"), "kept");
}

TEST_F(SqlFileExport, AFileThatCannotBeWrittenIsNamedAndTheOldOneStays) {
    // The first failure is a parent folder that does not exist, the second a folder bearing the
    // target's own name. User collects the messages of both calls, so the list below holds them in
    // call order.
    const fs::path missing = Home.Path() / "no such folder" / "Export.sql";
    EXPECT_FALSE(ExportSqlScriptFile(missing.string()));
    // A folder in the way: the script never replaces it.
    fs::create_directory(Home.Path() / "Taken.sql");
    EXPECT_FALSE(ExportSqlScriptFile((Home.Path() / "Taken.sql").string()));
    EXPECT_THAT(User.Texts("error"),
                ElementsAre("Unable to save '" + missing.string() + "'",
                            "Unable to save '" + (Home.Path() / "Taken.sql").string() + "'"));
    EXPECT_TRUE(fs::is_directory(Home.Path() / "Taken.sql"));
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(SqlFileExport, ARelativeNameLiesInTheProgramFolder) {
    // A bare name is resolved against the program folder, not the working directory of the
    // process.
    EXPECT_TRUE(ExportSqlScriptFile("Dump.sql")) << Errors();
    EXPECT_NE(ReadFile(Home.Path() / "Dump.sql").find("INSERT INTO COMPUTERS"), std::string::npos);
}

} // namespace
} // namespace quillery
