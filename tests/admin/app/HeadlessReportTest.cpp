// Quillbox /report:NAME OUTPUT end to end: the built program imports two reports, then writes
// reports of every kind from the shipped templates without a window, and refuses what it
// cannot make with exit status 1 and the reason.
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

// The angle brackets and the ampersand make escaping visible: "Fast <CPU>" has to appear in an
// HTML page as "Fast &lt;CPU&gt;".
std::string Report(const std::string& hostName, const std::string& userName) {
    return test_support::ComputerReport(
        hostName, userName,
        "[HW0]\r\n Class=Processor\r\n Name=Fast <CPU>\r\n[SW0]\r\n Name=Editor & Co\r\n");
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HeadlessReport : public ::testing::Test {
protected:
    // The templates are put in place together with the import, because the reports are built from
    // them.
    void SetUp() override {
        ASSERT_TRUE(test_support::ImportWithTemplates(
            Folder, {{"WS-1", Report("WS-1", "ann")}, {"WS-2", Report("WS-2", "bob")}}));
    }

    TQuillboxRun Make(const std::string& name, const fs::path& output) {
        return RunQuillbox(Folder, {"/report:" + name, output.string()});
    }

    TProgramFolder Folder{"headless-report"};
};

TEST_F(HeadlessReport, WritesEveryKindOfReport) {
    // Taken before the first report is made and compared after the last, so a change by any of the
    // runs would show.
    const std::string record = ReadFile(Folder.DataFile("WS-1"));
    // Names are matched without regard to case: "GENERAL" and "ws-2" work like "general" and
    // "WS-2". A device class such as Processor is a report name too, and the computer form carries
    // the host and the template file after colons.
    const struct {
        const char* Name;
        std::vector<const char*> Shown;
    } cases[] = {
        {"username", {"User Name", "WS-1", "ann", "WS-2", "bob"}},
        {"GENERAL", {"General", "Fast &lt;CPU&gt;"}},
        {"licenses", {"Software Licenses Total", "Editor &amp; Co"}},
        {"owners", {"Software Owners", "WS-1", "WS-2"}},
        {"undesirable", {"Undesirable Software"}},
        {"Processor", {"Fast &lt;CPU&gt;", "WS-2"}},
        {"computer:ws-2:Computer.htm", {"<title>WS-2</title>", "bob", "Editor &amp; Co"}},
        {"computer:WS-1:Computer Details.htm", {"WS-1", "ann"}},
        {"computer:WS-1:Computer Sheet.fodt",
         {"<office:document", "<text:bookmark text:name=\"HOST_NAME\"/>WS-1"}},
    };
    for (const auto& c : cases) {
        // Twelve characters keep the name short but not unique: both WS-1 cases become
        // "computer:WS-.txt". The later run replaces the earlier file, which does no harm as each
        // file is read right after its run. The .txt ending also shows that the kind of report
        // does not depend on the output name.
        const fs::path output =
            Folder.Path() / "out" / (std::string(c.Name).substr(0, 12) + ".txt");
        fs::create_directories(output.parent_path());
        const TQuillboxRun run = Make(c.Name, output);
        EXPECT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Output;
        const std::string text = ReadFile(output);
        for (const char* shown : c.Shown)
            EXPECT_TRUE(Contains(text, shown)) << c.Name << ": " << shown << "\n" << text;
    }
    // The records are only read.
    EXPECT_EQ(ReadFile(Folder.DataFile("WS-1")), record);
}

// List.htm is removed for the username case, which cannot be made without it. The owners case
// still gets as far as saving, so its failure comes from the missing folder alone.
TEST_F(HeadlessReport, RefusesWhatItCannotMake) {
    fs::remove(Folder.Home() / "Templates" / "List.htm");
    const fs::path output = Folder.Path() / "out.htm";
    // Each case breaks one thing: the report name, the computer, a template name that leaves the
    // Templates folder, a missing template, a missing output argument or an output folder that
    // does not exist.
    const struct {
        std::vector<std::string> Arguments;
        const char* Said;
    } cases[] = {
        {{"/report:nonsense", output.string()}, "Unknown report \"nonsense\". Reports: a device"},
        {{"/report:computer:WS-9:Computer.htm", output.string()}, "No computer \"WS-9\""},
        {{"/report:computer:WS-1:../Inventory.ini", output.string()}, "is no file name"},
        {{"/report:computer:WS-1:Missing.htm", output.string()},
         "Unable to open template file:  \"Templates\\Missing.htm\"."},
        {{"/report:username", output.string()},
         "Unable to open template file:  \"Templates\\List.htm\"."},
        {{"/report:username"}, "needs the file to write the report to"},
        {{"/report:owners", (Folder.Path() / "no" / "such" / "out.htm").string()},
         "Unable to save"},
    };
    for (const auto& c : cases) {
        const TQuillboxRun run = RunQuillbox(Folder, c.Arguments);
        // The first argument labels the message, since it tells the cases apart.
        EXPECT_EQ(run.ExitCode, 1) << c.Arguments[0] << ": " << run.Output;
        EXPECT_TRUE(Contains(run.Output, c.Said)) << c.Arguments[0] << ": " << run.Output;
    }
    // The cases that name this output share it, so one check after the loop shows that none of
    // them left a file there.
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
} // namespace quillery
