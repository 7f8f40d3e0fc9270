// Quillbox /export:db end to end: the built program imports two reports and writes them into a
// SQLite file over ODBC with the shipped creation script, and fails with the reason on stderr
// and exit status 1 when the template or the database cannot be opened.
#include "QuillboxProcess.h"
#include "reports/database/TestDatabases.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::RunQuillbox;
using test_support::TProgramFolder;
using test_support::TQuillboxRun;
using test_support::WriteFile;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HeadlessDatabaseExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp leaves it at once and the test body is not run, so nothing is
        // imported. This holds for the failure test as well.
        if (test_support::FindProgramOnPath("sqlite3").empty())
            GTEST_SKIP() << "sqlite3 is not installed";
        const fs::path drop = Folder.Path() / "drop";
        fs::create_directories(drop);
        // The software name closes a string literal and goes on with a statement of its own.
        // Pasted unescaped into an insert it would break the script or drop the table, so it must
        // arrive in the database as plain text.
        for (const char* host : {"WS-1", "WS-2"})
            WriteFile(drop / (std::string(host) + ".ini"),
                      "[General]\r\n UserName=ann\r\n HostName=" + std::string(host) +
                          "\r\n[SW0]\r\n Name=Editor'); DROP TABLE SOFTWARE; --\r\n");
        // Both tests build on the imported records, so a failed import ends the test here.
        ASSERT_EQ(RunQuillbox(Folder, {"/import:" + drop.string()}).ExitCode, 0);
    }

    // Kept out of SetUp because the failure test first needs a run without templates. Call it once
    // per folder: the copy has no overwrite option, so a second call would throw on the files
    // already there.
    void ShipTemplates() {
        fs::copy(test_support::SourcePath("Templates"), Folder.Home() / "Templates",
                 fs::copy_options::recursive);
    }

    TProgramFolder Folder{"headless-db"};
};

TEST_F(HeadlessDatabaseExport, WritesTheRecordsIntoTheDatabase) {
    ShipTemplates();
    const std::string file = (Folder.Path() / "Inventory.db").string();
    const TQuillboxRun run = RunQuillbox(Folder, {"/export:db", "DRIVER=SQLite3;Database=" + file});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "Export completed successfully")) << run.Output;
    EXPECT_FALSE(Contains(run.Output, file)) << "the connection string is never printed";
    // Each row comes back as one string with its columns joined by "|". Ordering by ID puts WS-1
    // before WS-2, and the name is compared character for character.
    EXPECT_EQ(test_support::SqliteRows(file, "SELECT COMPUTER_NAME, SOFTWARE_NAME FROM SOFTWARE "
                                             "ORDER BY ID"),
              (std::vector<std::string>{"WS-1|Editor'); DROP TABLE SOFTWARE; --",
                                        "WS-2|Editor'); DROP TABLE SOFTWARE; --"}));
}

TEST_F(HeadlessDatabaseExport, FailuresExitWithTheReason) {
    const std::string file = (Folder.Path() / "Inventory.db").string();
    // The connection string is the one that works in the other test, so the missing template is
    // the only reason to fail.
    TQuillboxRun run = RunQuillbox(Folder, {"/export:db", "DRIVER=SQLite3;Database=" + file});
    EXPECT_EQ(run.ExitCode, 1);
    // The reason is looked for in Output, since this call does not ask for the error stream to be
    // kept apart.
    EXPECT_TRUE(Contains(run.Output, "Unable to open template file")) << run.Output;
    ShipTemplates();
    // With the templates in place the export gets as far as the connection, which fails on a
    // driver that does not exist. The password is there to show that the reason never repeats it.
    run = RunQuillbox(Folder, {"/export:db", "DRIVER={No Such Driver};Pwd=t0p-secret"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(Contains(run.Output, "Unable to open database. Reason:")) << run.Output;
    EXPECT_FALSE(Contains(run.Output, "t0p-secret")) << run.Output;
}

} // namespace
} // namespace quillery
