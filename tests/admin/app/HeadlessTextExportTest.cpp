// Quillbox /export:text FILE and /export:tab FOLDER end to end: the built program imports two
// reports, then writes the text file and the tab-separated files without a window, replaces
// what is there without asking, and ends with status 1 and the reason on stderr when it cannot.
#include "QuillboxProcess.h"
#include "support/Files.h"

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

// The version is there to fill a field of its own, in the text file as well as in the
// tab-separated Software.txt.
std::string Report(const std::string& hostName, const std::string& userName) {
    return test_support::ComputerReport(
        hostName, userName,
        "[HW0]\r\n Class=Processor\r\n Name=Fast CPU\r\n[SW0]\r\n Name=Editor\r\n Version=1.5\r\n");
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HeadlessTextExport : public ::testing::Test {
protected:
    // Only the reports are imported. Neither export here needs the templates.
    void SetUp() override {
        ASSERT_EQ(test_support::ImportReports(
                      Folder, {{"WS-1", Report("WS-1", "ann")}, {"WS-2", Report("WS-2", "bob")}}),
                  0);
    }

    // The kind completes the switch, so "tab" becomes "/export:tab". The target is a file for text
    // and a folder for tab, and the last argument keeps the error stream apart.
    TQuillboxRun Export(const std::string& kind, const fs::path& target) {
        return RunQuillbox(Folder, {"/export:" + kind, target.string()}, {}, true);
    }

    TProgramFolder Folder{"headless-text-export"};
};

TEST_F(HeadlessTextExport, WritesTheTextFileAndReplacesAnOldOne) {
    const fs::path file = Folder.Path() / "Export.txt";
    // Stale content from an earlier export. The run must end normally and leave the new text in
    // its place.
    WriteFile(file, "old");
    const TQuillboxRun run = Export("text", file);
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    EXPECT_EQ(run.Output, "Export completed successfully: " + file.string() + "\n");
    EXPECT_EQ(run.Errors, "");
    const std::string text = ReadFile(file);
    // Values start in the same column, so the shorter label "Computer:" gets one blank more than
    // "User name:".
    EXPECT_TRUE(Contains(text, "Computer:              WS-1\r\nUser name:             ann\r\n"))
        << text;
    EXPECT_TRUE(Contains(text, "Computer:              WS-2\r\n")) << text;
    // The software name is indented by two blanks and its details by four.
    EXPECT_TRUE(Contains(text, "\r\n  Editor\r\n    Version:   1.5\r\n")) << text;
}

TEST_F(HeadlessTextExport, WritesTheTabFilesAndReplacesOldOnesWithoutAsking) {
    const fs::path folder = Folder.Path() / "tab" / "new";
    // The first round has to create both missing folder levels, "tab" and "new"; the second finds
    // the folder and its files already there.
    for (int run = 0; run < 2; ++run) {
        const TQuillboxRun exported = Export("tab", folder);
        ASSERT_EQ(exported.ExitCode, 0) << run << exported.Output << exported.Errors;
        EXPECT_EQ(exported.Output, "Export completed successfully: " + folder.string() + "\n");
        EXPECT_EQ(exported.Errors, "");
        // The two rows are searched as one string, so they must follow each other directly in this
        // order. Empty fields keep their tabs: after 1.5 come two tabs and then the line end.
        EXPECT_TRUE(Contains(ReadFile(folder / "Software.txt"),
                             "WS-1\tEditor\t1.5\t\t\r\nWS-2\tEditor\t1.5\t\t\r\n"));
        // The class appears twice, first by identifier and then by caption: Processor, Processors.
        EXPECT_TRUE(Contains(ReadFile(folder / "Hardware.txt"),
                             "WS-2\tProcessor\tProcessors\tFast CPU\r\n"));
        // Gives the second round a file with other content to meet. After the loop it holds "old"
        // again, so the last check reads Computers.txt.
        WriteFile(folder / "Users.txt", "old");
    }
    EXPECT_TRUE(ReadFile(folder / "Computers.txt").starts_with("Computer\tDepartment\t"));
}

TEST_F(HeadlessTextExport, FailureEndsWithStatusOneAndTheReasonOnStderr) {
    // A regular file where a folder is needed. The tab export creates missing folders, so a folder
    // that was merely absent would not make it fail.
    const fs::path blocker = Folder.Path() / "blocker";
    WriteFile(blocker, "a file");
    // Said is a std::string and not a pointer, because the expected text is put together from the
    // path.
    const struct {
        const char* Kind;
        fs::path Target;
        std::string Said;
    } cases[] = {
        {"tab", blocker / "tab",
         "error: Unable to create folder " + (blocker / "tab").string() + "\n"},
        {"text", blocker / "Export.txt",
         "error: Unable to save '" + (blocker / "Export.txt").string() + "'\n"},
    };
    for (const auto& c : cases) {
        const TQuillboxRun run = Export(c.Kind, c.Target);
        EXPECT_EQ(run.ExitCode, 1) << c.Kind;
        // The reason belongs to the error stream alone, so the normal output has to stay empty.
        EXPECT_EQ(run.Output, "") << c.Kind;
        EXPECT_TRUE(Contains(run.Errors, c.Said)) << c.Kind << ": " << run.Errors;
    }
}

} // namespace
} // namespace quillery
