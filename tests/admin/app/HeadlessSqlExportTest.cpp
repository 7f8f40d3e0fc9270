// Quillbox /export:sql FILE end to end: the built program imports two reports, then writes the
// SQL script with the configuration's options without a window, and says why it cannot.
#include "QuillboxProcess.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::RunQuillbox;
using test_support::TProgramFolder;
using test_support::TQuillboxRun;
using test_support::WriteFile;

// The apostrophes in "O'Neil's Editor" end a SQL literal unless they are doubled, so loading the
// script and reading the name back tests the quoting.
std::string Report(const std::string& hostName, const std::string& userName) {
    return test_support::ComputerReport(
        hostName, userName,
        "[HW0]\r\n Class=Processor\r\n Name=Fast CPU\r\n[SW0]\r\n Name=O'Neil's Editor\r\n");
}

class HeadlessSqlExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::ImportWithTemplates(
            Folder, {{"WS-1", Report("WS-1", "ann")}, {"WS-2", Report("WS-2", "bob")}}));
    }

    // The last argument keeps the error stream apart in Errors, which lets the tests check that
    // success writes nothing there and failure nothing to Output.
    TQuillboxRun Export() {
        return RunQuillbox(Folder, {"/export:sql", Script.string()}, {}, true);
    }

    TProgramFolder Folder{"headless-sql"};
    // Built from Folder, so it has to be declared after it. The "out" folder is not created here;
    // the tests do that.
    fs::path Script = Folder.Path() / "out" / "Export.sql";
};

TEST_F(HeadlessSqlExport, WritesAScriptThatLoadsIntoSqlite) {
    // The export does not create missing folders, as the "no folder" case below shows.
    fs::create_directories(Script.parent_path());
    const TQuillboxRun run = Export();
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    EXPECT_EQ(run.Output, "Export completed successfully: " + Script.string() + "\n");
    EXPECT_EQ(run.Errors, "");

    // Looked up only after the export has been checked, so those checks count even where sqlite3
    // is missing and the rest is skipped.
    const std::string sqlite = test_support::FindProgramOnPath("sqlite3");
    if (sqlite.empty())
        GTEST_SKIP() << "sqlite3 is not installed (scripts/setup installs it)";
    const std::string database = (Folder.Path() / "inventory.db").string();
    // With -bail sqlite3 stops at the first statement that fails, so a faulty script shows in the
    // exit code instead of as missing rows later.
    const auto loaded =
        test_support::RunProgram(sqlite, {"-bail", database, ".read " + Script.string()}, {});
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
    // Returns what sqlite3 prints: one line per row, with the columns separated by "|".
    const auto query = [&](const std::string& sql) {
        return test_support::RunProgram(sqlite, {database, sql}, {}).Output;
    };
    EXPECT_EQ(query("select COMPUTER_NAME || '=' || USER_NAME from COMPUTERS order by 1"),
              "WS-1=ann\nWS-2=bob\n");
    // One software row per computer makes 2, and min() brings the name into the same row, giving
    // "2|O'Neil's Editor".
    EXPECT_EQ(query("select count(*), min(SOFTWARE_NAME) from SOFTWARE"), "2|O'Neil's Editor\n");
    EXPECT_EQ(query("select count(*) from HARDWARE where CLASS_NAME = 'Processor'"), "2\n");
}

TEST_F(HeadlessSqlExport, TakesTheConfiguredSeparator) {
    // The value 1 makes the custom separator count, here GO. The file has to be written before the
    // run that reads it.
    WriteFile(Folder.Home() / "Inventory.ini",
              "[ExportToSQL]\r\n CommandsSeparator=1\r\n CustomCommandsSeparator=GO\r\n");
    fs::create_directories(Script.parent_path());
    const TQuillboxRun run = Export();
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    const std::string script = ReadFile(Script);
    // Not one semicolon may remain, so the statements taken from the creation script must use the
    // configured separator as well. The data holds no semicolon that could upset the check.
    EXPECT_EQ(script.find(';'), std::string::npos);
    // The separator stands on a line of its own, straight after the statement.
    EXPECT_NE(script.find("drop table if exists DEPARTMENTS\r\nGO\r\n"), std::string::npos);
}

TEST_F(HeadlessSqlExport, SaysWhyItCannotAndWritesNothing) {
    // The second case is told by its target, since it alone uses Script.
    const struct {
        const char* What;
        fs::path Target;
        const char* Said;
    } cases[] = {
        {"no folder", Folder.Path() / "no" / "such" / "Export.sql", "Unable to save '"},
        {"no creation script", Script, "Unable to open template file:  \"Templates\\SQL.sql\"."},
    };
    fs::create_directories(Script.parent_path());
    for (const auto& c : cases) {
        // The removal is not undone, so this case has to stay last. The first case needs the
        // creation script in place to fail on its folder only.
        if (c.Target == Script)
            fs::remove(Folder.Home() / "Templates" / "SQL.sql");
        const TQuillboxRun run = RunQuillbox(Folder, {"/export:sql", c.Target.string()}, {}, true);
        EXPECT_EQ(run.ExitCode, 1) << c.What << ": " << run.Output << run.Errors;
        EXPECT_EQ(run.Output, "") << c.What;
        EXPECT_NE(run.Errors.find(c.Said), std::string::npos) << c.What << ": " << run.Errors;
        // A failed run must not leave a file that could be taken for a finished script.
        EXPECT_FALSE(fs::exists(c.Target)) << c.What;
    }
}

} // namespace
} // namespace quillery
