/*
 * Runs the built program to see a service unit appear on INSTALL and vanish on UNINSTALL, then
 * checks the generated unit text for paths with and without a blank, picking out the command
 * through ExecStartLine.
 */
#include "QuillboxProcess.h"

#include "admin/app/ServiceUnit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace quillery::test_support;

namespace {

std::string ExecStartLine(const std::string& unit) {
    std::istringstream lines(unit);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 matches only at the start of the line, and 10 is the length of
        // "ExecStart=".
        if (line.rfind("ExecStart=", 0) == 0)
            return line.substr(10);
    }
    return "";
}

TEST(ServiceUnit, InstallWritesTheUnitAndUninstallRemovesIt) {
    const TProgramFolder folder("unit");
    const fs::path unit = folder.Path() / "QSService.service";

    const TQuillboxRun install = RunQuillbox(folder, {"INSTALL"});
    EXPECT_EQ(install.ExitCode, 0) << install.Output;
    ASSERT_TRUE(fs::exists(unit)) << install.Output;
    const std::string text = ReadFile(unit);
    EXPECT_EQ(ExecStartLine(text), std::string(QUILLBOX_PATH) + " /asservice");
    EXPECT_NE(text.find("Description=Quillery\n"), std::string::npos);
    EXPECT_NE(text.find("[Install]\n"), std::string::npos);

    // The runs share one folder and depend on their order: this one needs the unit that INSTALL
    // wrote, and the next one needs it gone.
    const TQuillboxRun uninstall = RunQuillbox(folder, {"UNINSTALL"});
    EXPECT_EQ(uninstall.ExitCode, 0) << uninstall.Output;
    EXPECT_FALSE(fs::exists(unit));
    // Nothing left to remove is a failure the user is told about.
    const TQuillboxRun again = RunQuillbox(folder, {"uninstall"});
    EXPECT_NE(again.ExitCode, 0);
    EXPECT_NE(again.Output.find("not installed"), std::string::npos);
}

TEST(ServiceUnit, PathWithBlanksStaysOneCommandWord) {
    EXPECT_EQ(ExecStartLine(quillery::ServiceUnitText("/opt/My Tools/Quillbox")),
              "\"/opt/My Tools/Quillbox\" /asservice");
    EXPECT_EQ(ExecStartLine(quillery::ServiceUnitText("/opt/quillery/Quillbox")),
              "/opt/quillery/Quillbox /asservice");
}

} // namespace
