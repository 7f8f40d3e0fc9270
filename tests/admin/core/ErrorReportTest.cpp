#include "admin/core/ErrorReport.h"

#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillery {
namespace {

const TWindowsVersion WindowsXP{"Microsoft Windows XP", "5.1 build 2600", "Service Pack 2"};

TEST(ErrorReportText, NamesTheErrorTheSystemAndTheTrailNewestFirst) {
    EXPECT_EQ(
        ComposeErrorReport("Access violation", WindowsXP,
                           {"IDU.TID.Get", "IU.TIF.edListChange", "IU.TIF.ShowCurrentInventory"}),
        "Access violation. System: Microsoft Windows XP 5.1 build 2600 Service Pack 2. "
        "Stack: IU.TIF.ShowCurrentInventory; IU.TIF.edListChange; IDU.TID.Get; ");
}

TEST(ErrorReportText, TheMessageIsCutTo200CharactersAndMadeOneLine) {
    const TWindowsVersion system{"P", "V", "S"};
    EXPECT_EQ(ComposeErrorReport(std::string(250, 'x'), system, {}),
              std::string(200, 'x') + ". System: P V S. Stack: ");
    EXPECT_EQ(ComposeErrorReport("First line\r\nsecond\nthird", system, {}),
              "First line second third. System: P V S. Stack: ");
    // Cut first: the line feed beyond character 200 leaves no blank behind.
    EXPECT_EQ(ComposeErrorReport(std::string(199, 'x') + "\r\nmore", system, {}),
              std::string(199, 'x') + ". System: P V S. Stack: ");
}

TEST(ErrorReportText, TheMailCarriesSubjectAndReportInQuotes) {
    EXPECT_EQ(ErrorReportMailAddress("help@maker.example", "Oops. System: X. Stack: A; "),
              "MailTo:help@maker.example?subject=\"Quillbox 1.0.1 Error Report\"&body=\"Oops. "
              "System: X. Stack: A; \"");
    EXPECT_FALSE(SupportAddress().empty());
}

// Records what is shown; may raise a further error while "open".
class TRecordingWindow : public TErrorReportWindow {
public:
    void Show(const std::string& report) override {
        Shown.push_back(report);
        if (WhileOpen)
            WhileOpen();
    }
    std::vector<std::string> Shown;
    std::function<void()> WhileOpen;
};

class ErrorReporter : public ::testing::Test {
protected:
    void SetUp() override {
        const char* key = "Software\\Microsoft\\Windows NT\\CurrentVersion";
        Machine.Version = {true, 2, 5, 1, "Service Pack 2"};
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "ProductName",
                                       "Microsoft Windows XP");
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "CurrentVersion", "5.1");
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "CurrentBuildNumber", "2600");
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "CSDVersion", "Service Pack 2");
    }

    TSimulatedMachine Machine;
    TTraceList Trail;
    TRecordingWindow Window;
    TErrorReporter Reporter{Machine, Trail, Window};
};

TEST_F(ErrorReporter, ShowsTheReportOfTheMachineAndTheTrail) {
    Trail.Trace("IU.TIF.FormCreate");
    Trail.Trace("IU.TIF.actRefreshExecute");
    Reporter.HandleException("Division by zero");
    EXPECT_EQ(Window.Shown,
              std::vector<std::string>{
                  "Division by zero. System: Microsoft Windows XP 5.1 build 2600 Service Pack 2. "
                  "Stack: IU.TIF.actRefreshExecute; IU.TIF.FormCreate; "});
}

TEST_F(ErrorReporter, AnErrorWhileAReportIsOpenShowsNothing) {
    Window.WhileOpen = [this] {
        Window.WhileOpen = nullptr;
        Reporter.HandleException("Second");
    };
    Reporter.HandleException("First");
    ASSERT_EQ(Window.Shown.size(), 1u);
    EXPECT_EQ(Window.Shown[0].rfind("First.", 0), 0u);

    Reporter.HandleException("Third");
    ASSERT_EQ(Window.Shown.size(), 2u);
    EXPECT_EQ(Window.Shown[1].rfind("Third.", 0), 0u);
}

} // namespace
} // namespace quillery
