// The shipped flat ODF form, filled for a computer, as the word processor reads it: converted
// headless to PDF, its text shows the host name and a hardware row per class. With
// QUILLERY_SCREENSHOTS set, the first page is saved there as a picture.
#include "reports/odf/ComputerForm.h"

#include "../html/ComputerRecord.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quillery {
namespace {

namespace fs = std::filesystem;

TEST(ComputerFormPdf, TheFilledFormConvertsWithTheHostAndAHardwareRow) {
    const std::string office = test_support::FindProgramOnPath("soffice");
    const std::string pdfText = test_support::FindProgramOnPath("pdftotext");
    if (office.empty() || pdfText.empty())
        GTEST_SKIP() << "soffice or pdftotext is not installed (scripts/setup installs them)";
    const test_support::TProgramHome home;
    test_support::TComputerTexts texts;
    texts.HostName = "pc-<7>&co";
    test_support::TComputerFixture computer(texts);
    const std::optional<std::string> form = ComputerFormText(
        computer.Record(), test_support::SourcePath("Templates/Computer Sheet.fodt").string());
    ASSERT_TRUE(form);
    const test_support::TScratchFolder scratch("form-pdf");
    const fs::path document = scratch.Write("Computer Sheet.fodt", *form);
    // A profile of its own, so that no running office answers instead.
    const std::map<std::string, std::string> variables = {{"HOME", scratch.Path().string()}};
    const test_support::TProgramRun converted = test_support::RunProgram(
        office,
        {"-env:UserInstallation=file://" + (scratch / "profile").string(), "--headless",
         "--convert-to", "pdf", "--outdir", scratch.Path().string(), document.string()},
        variables);
    ASSERT_EQ(converted.ExitCode, 0) << converted.Output;
    const fs::path pdf = scratch / "Computer Sheet.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << converted.Output;
    const test_support::TProgramRun text = test_support::RunProgram(
        pdfText, {"-layout", pdf.string(), (scratch / "sheet.txt").string()}, variables);
    ASSERT_EQ(text.ExitCode, 0) << text.Output;
    const std::string shown = test_support::ReadFile(scratch / "sheet.txt");
    for (const char* part : {"pc-<7>&co", "Processor", "Intel(R) Core(TM) i5", "DiskDrive",
                             "Disk A", "Disk B", "Serial number", "SN 42", "Text Editor", "Game"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
    // Memory is not shown in computer reports.
    EXPECT_EQ(shown.find("8192 Mb"), std::string::npos) << shown;

    const char* screenshots = std::getenv("QUILLERY_SCREENSHOTS");
    const std::string pageImage = test_support::FindProgramOnPath("pdftoppm");
    if (screenshots && *screenshots && !pageImage.empty()) {
        const test_support::TProgramRun picture = test_support::RunProgram(
            pageImage,
            {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf.string(),
             (fs::path(screenshots) / "ComputerSheet-pdf").string()},
            variables);
        EXPECT_EQ(picture.ExitCode, 0) << picture.Output;
    }
}

} // namespace
} // namespace quillery
