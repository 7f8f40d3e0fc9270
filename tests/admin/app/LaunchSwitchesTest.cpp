/*
 * Checks how a list of command-line arguments is turned into a launch mode and its options. A
 * parameterised table covers the choice of mode, one argument list per row, and plain tests below
 * it cover the values that travel with a mode: folder, report, export and show flag. Every check
 * calls the parser afresh on a literal list, so no state passes between tests and their order does
 * not matter.
 */
#include "admin/app/LaunchSwitches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quillery::ParseLaunchSwitches;
using quillery::TLaunchMode;

namespace {

// One table row: the arguments without a program name, and the mode they must give.
struct TSwitchCase {
    std::vector<std::string> Arguments;
    TLaunchMode Mode;
};

class LaunchSwitches : public ::testing::TestWithParam<TSwitchCase> {};

// Only the mode is compared, so a row says nothing about the option fields.
TEST_P(LaunchSwitches, ChoosesTheMode) {
    EXPECT_EQ(ParseLaunchSwitches(GetParam().Arguments).Mode, GetParam().Mode);
}

// The rows also pin spelling and precedence. "asservice" counts bare or after a slash or dash and
// in any case, while "-createsetup" is not taken. With "/asservice" present, an import, report or
// export beside it leaves the mode at Service.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchSwitches,
    ::testing::Values(TSwitchCase{{}, TLaunchMode::Desktop},
                      TSwitchCase{{"-show"}, TLaunchMode::Desktop},
                      TSwitchCase{{"/createsetup"}, TLaunchMode::CreateSetup},
                      TSwitchCase{{"/CreateSetup"}, TLaunchMode::CreateSetup},
                      // Only alone does it write the package.
                      TSwitchCase{{"/createsetup", "-show"}, TLaunchMode::Desktop},
                      TSwitchCase{{"-createsetup"}, TLaunchMode::Desktop},
                      TSwitchCase{{"/updatelng"}, TLaunchMode::UpdateLanguages},
                      TSwitchCase{{"/updatelng", "x"}, TLaunchMode::Desktop},
                      TSwitchCase{{"asservice"}, TLaunchMode::Service},
                      TSwitchCase{{"/asservice"}, TLaunchMode::Service},
                      TSwitchCase{{"-AsService"}, TLaunchMode::Service},
                      TSwitchCase{{"INSTALL"}, TLaunchMode::Install},
                      TSwitchCase{{"/install"}, TLaunchMode::Install},
                      TSwitchCase{{"UNINSTALL"}, TLaunchMode::Uninstall},
                      TSwitchCase{{"-uninstall"}, TLaunchMode::Uninstall},
                      TSwitchCase{{"/list"}, TLaunchMode::List},
                      TSwitchCase{{"/import:/srv/reports"}, TLaunchMode::Import},
                      TSwitchCase{{"/asservice", "/import:/srv/reports"}, TLaunchMode::Service},
                      TSwitchCase{{"/report:owners", "out.htm"}, TLaunchMode::Report},
                      TSwitchCase{{"/report:owners"}, TLaunchMode::Report},
                      TSwitchCase{{"/export:sql", "out.sql"}, TLaunchMode::Export},
                      TSwitchCase{{"-EXPORT:db"}, TLaunchMode::Export},
                      TSwitchCase{{"/asservice", "/export:web", "site"}, TLaunchMode::Service},
                      TSwitchCase{{"/asservice", "/report:owners", "o"}, TLaunchMode::Service},
                      // A word that merely contains a switch name is no switch.
                      TSwitchCase{{"installer"}, TLaunchMode::Desktop},
                      TSwitchCase{{"/import"}, TLaunchMode::Desktop}));

// HasImport is what tells an import from none. The switch name matches in any case, but the folder
// keeps its case and its space.
TEST(LaunchSwitchOptions, ImportFolderIsTakenAsWritten) {
    const auto switches = ParseLaunchSwitches({"/asservice", "-IMPORT:/srv/My Reports"});
    EXPECT_TRUE(switches.HasImport);
    EXPECT_EQ(switches.ImportFolder, "/srv/My Reports");
    EXPECT_FALSE(ParseLaunchSwitches({"/asservice"}).HasImport);
}

// Only the first colon separates switch and name: "-REPORT:computer:PC-1:My Sheet.fodt" keeps the
// two later colons in ReportName. A missing output argument gives an empty string.
TEST(LaunchSwitchOptions, ReportNameAndOutputAreTakenAsWritten) {
    const auto switches = ParseLaunchSwitches({"-REPORT:computer:PC-1:My Sheet.fodt", "a b.htm"});
    EXPECT_EQ(switches.ReportName, "computer:PC-1:My Sheet.fodt");
    EXPECT_EQ(switches.ReportOutput, "a b.htm");
    EXPECT_EQ(ParseLaunchSwitches({"/report:ip"}).ReportOutput, "");
}

// The kind keeps its capital, "Tab", so the parser does not fold it for whoever reads it.
TEST(LaunchSwitchOptions, ExportKindAndTargetAreTakenAsWritten) {
    const auto switches = ParseLaunchSwitches({"/export:Tab", "/srv/Export Files"});
    EXPECT_EQ(switches.ExportKind, "Tab");
    EXPECT_EQ(switches.ExportTarget, "/srv/Export Files");
    EXPECT_EQ(ParseLaunchSwitches({"/export:db"}).ExportTarget, "");
}

// Unlike "asservice", the word needs its slash or dash.
TEST(LaunchSwitchOptions, ShowIsFoundAmongOtherArguments) {
    EXPECT_TRUE(ParseLaunchSwitches({"x", "-SHOW"}).Show);
    EXPECT_TRUE(ParseLaunchSwitches({"/show"}).Show);
    EXPECT_FALSE(ParseLaunchSwitches({"show"}).Show);
}

} // namespace
