/*
 * Covers the state that says an export is running, the unattended export and the start of a
 * scheduled one. TExportRunning objects nest, and listeners hear only the change from none to some
 * and back; StartScheduledExport consults the same state to refuse a second export. The unattended
 * run is made to fail, and the test checks what it leaves in the log, the options and the
 * messages. This state and the options are shared, so the tests hold their markers, listeners and
 * runners in scopes and the fixture resets the options.
 */
#include "admin/core/ScheduledExport.h"

#include "admin/core/ExportRunning.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "support/ScriptedInteraction.h"
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(ExportRunning, ListenersHearTheOutermostBeginAndEndOnly) {
    std::vector<bool> heard;
    const TExportRunningListener listener([&](bool running) { heard.push_back(running); });
    EXPECT_FALSE(IsExportRunning());
    {
        // Leaving the inner scope must not end the export. The listener therefore hears one true
        // and one false instead of two pairs.
        const TExportRunning outer;
        {
            const TExportRunning inner;
            EXPECT_TRUE(IsExportRunning());
        }
        EXPECT_TRUE(IsExportRunning());
    }
    EXPECT_FALSE(IsExportRunning());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(ExportRunning, AListenerGoneWhileAnotherIsToldIsNotCalled) {
    // The first listener frees the second (a server deleted by what the change set off).
    std::unique_ptr<TExportRunningListener> second;
    int secondHeard = 0;
    // Registered before the second, so it is told first and destroys the second in the middle of
    // the same round. Telling the listeners from a plain copy of the list would call a dead object
    // here. At the end of the export the reset meets an empty pointer and does nothing.
    const TExportRunningListener first([&](bool) { second.reset(); });
    second = std::make_unique<TExportRunningListener>([&](bool) { ++secondHeard; });
    { const TExportRunning running; }
    EXPECT_EQ(secondHeard, 0);
}

class ScheduledExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Server and password are distinctive words, so that a search of the log would find them.
        InventoryOptions().Export.ConnectionString =
            "DRIVER={PostgreSQL Unicode};Server=db.example;Uid=inventory;Pwd=Secret-Word;";
        // An old date, so that the test can see the run replace it.
        InventoryOptions().Scheduler.LastDate = "2001-01-01";
    }
    void TearDown() override { InventoryOptions() = TInventoryOptions(); }

    test_support::TScriptedInteraction User;
};

TEST_F(ScheduledExport, TheServiceRunLogsAFailureWithoutTheConnectionString) {
    std::vector<std::string> log;
    std::vector<bool> running;
    const TExportRunningListener listener([&](bool now) { running.push_back(now); });

    const TDatabaseExportResult result = RunUnattendedDatabaseExport(
        [] { return false; }, [&](const std::string& line) { log.push_back(line); });

    EXPECT_EQ(result, TDatabaseExportResult::Failed);
    // The date moves on although the export failed.
    EXPECT_EQ(InventoryOptions().Scheduler.LastDate, DateToText(NowDateTime()));
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    EXPECT_FALSE(IsExportRunning());
    // Must be an ASSERT: it ends the test before back() is called on an empty vector, which is
    // undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(Mentions({log.back()}, "failed"));
    EXPECT_FALSE(Mentions(log, "Secret-Word"));
    EXPECT_FALSE(Mentions(log, "db.example"));
    // The export told its reason itself; the shown texts carry no password either.
    EXPECT_FALSE(User.Texts("error").empty());
    EXPECT_FALSE(Mentions(User.Texts("error"), "Secret-Word"));
}

TEST_F(ScheduledExport, TheSchedulerStartsTheInstalledRunnerUnlessAnExportRuns) {
    // With no runner installed there is nothing to start; the same holds again once the
    // installation leaves its scope.
    EXPECT_FALSE(StartScheduledExport());
    int runs = 0;
    {
        const TScheduledExportInstallation installed([&] { ++runs; });
        EXPECT_TRUE(StartScheduledExport());
        {
            // A running export refuses the start but leaves the runner installed, so the next call
            // succeeds. Of the five calls in this test, two reach the runner.
            const TExportRunning running;
            EXPECT_FALSE(StartScheduledExport());
        }
        EXPECT_TRUE(StartScheduledExport());
    }
    EXPECT_FALSE(StartScheduledExport());
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace quillery
