/*
 * Tabulates the decisions for starting, minimizing, closing and exiting, which are plain functions
 * from a few flags to an answer, so no window is needed. Further tests cover the name of the
 * instance channel, the two questions put to the config file at start, and the sequence of steps
 * at shutdown. The flag tables fill their inputs by position, so reordering the fields of an input
 * type would silently change what a row means.
 */
#include "admin/core/ShellRules.h"
#include "admin/core/ShutDownSequence.h"
#include "admin/core/StartConfig.h"
#include "support/ProgramHome.h"
#include "util/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quillery;

namespace {

struct TStartCase {
    TStartInput Input;
    TStartState Expected;
};

// LaunchAsMinimized alone decides whether the window starts out of sight, and both -show and a
// first run overrule it. The tray is used only if it is wanted and available; otherwise the window
// goes to the taskbar.
TEST(ShellRules, StartState) {
    using S = TStartState;
    // LaunchAsMinimized, -show, FirstRun, MinimizeInTray, tray available.
    const std::vector<TStartCase> cases = {
        {{false, false, false, true, true}, S::Show},
        {{true, false, false, true, true}, S::HideInTray},
        {{true, true, false, true, true}, S::Show},
        {{true, false, true, true, true}, S::Show},
        {{true, false, false, false, true}, S::MinimizeToTaskbar},
        // Without a tray the window must stay reachable.
        {{true, false, false, true, false}, S::MinimizeToTaskbar},
        {{true, true, false, true, false}, S::Show},
        {{false, false, false, true, false}, S::Show},
    };
    for (const TStartCase& c : cases)
        EXPECT_EQ(StartState(c.Input), c.Expected)
            << c.Input.LaunchAsMinimized << c.Input.ShowSwitch << c.Input.FirstRun
            << c.Input.MinimizeInTray << c.Input.TrayAvailable;
}

TEST(ShellRules, MinimizeHidesInTrayOnlyWithOneAndTellsOnceOnFirstRun) {
    struct TCase {
        TMinimizeInput Input;
        bool HideInTray;
        bool Balloon;
    };
    // Hiding needs the first two flags together. The third adds the balloon, but only when the
    // window really hides, as the third and fourth rows show.
    const std::vector<TCase> cases = {
        {{true, true, false}, true, false},    {{true, true, true}, true, true},
        {{false, true, true}, false, false},   {{true, false, true}, false, false},
        {{false, false, false}, false, false},
    };
    for (const TCase& c : cases) {
        const TMinimizeDecision decision = Minimize(c.Input);
        EXPECT_EQ(decision.HideInTray, c.HideInTray);
        EXPECT_EQ(decision.ShowBalloon, c.Balloon);
    }
}

TEST(ShellRules, EscMinimizesOnlyWhenActiveAllowedAndNotTaken) {
    // Only this combination minimizes. Each call below flips one argument, which shows that each
    // can prevent it alone.
    EXPECT_TRUE(EscMinimizes(false, true, false));
    EXPECT_FALSE(EscMinimizes(true, true, false));
    EXPECT_FALSE(EscMinimizes(false, false, false));
    EXPECT_FALSE(EscMinimizes(false, true, true));
}

TEST(ShellRules, CloseQuery) {
    using A = TCloseAnswer;
    struct TCase {
        TCloseInput Input; // AppClosing, ExitRequested, MinimizeOnClose, IsService
        A Expected;
    };
    // The flags have a rank. AppClosing gives Close whatever else is set; after it ExitRequested
    // gives ShutDown, even for a service or with MinimizeOnClose. Only without these two do
    // MinimizeOnClose or IsService turn the close into Minimize.
    const std::vector<TCase> cases = {
        {{false, false, false, false}, A::ShutDown}, {{false, false, true, false}, A::Minimize},
        {{false, true, true, false}, A::ShutDown},   {{false, false, false, true}, A::Minimize},
        {{false, true, false, true}, A::ShutDown},   {{true, false, true, true}, A::Close},
        {{true, true, false, false}, A::Close},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CloseQuery(c.Input), c.Expected) << c.Input.AppClosing << c.Input.ExitRequested
                                                   << c.Input.MinimizeOnClose << c.Input.IsService;
}

TEST(ShellRules, ExitCommandAndHandOverAnswers) {
    // The first flag outranks the second: with both set the command is ignored, not refused.
    EXPECT_EQ(ExitCommand(true, false), TExitAnswer::Ignore);
    EXPECT_EQ(ExitCommand(true, true), TExitAnswer::Ignore);
    EXPECT_EQ(ExitCommand(false, true), TExitAnswer::RefuseService);
    EXPECT_EQ(ExitCommand(false, false), TExitAnswer::Close);
    // The numbers run against the bool, true giving 0 and false 1, so a plain conversion would
    // swap the answers.
    EXPECT_EQ(RestoreAnswer(true), 0);
    EXPECT_EQ(RestoreAnswer(false), 1);
}

TEST(ShellRules, AnOutsideCloseRequestIsTakenOnceAndNotWhileInactive) {
    // A new object already holds a request. Take(true) leaves it standing for later, while the
    // first Take(false) hands it out and uses it up.
    TCloseRequest request;
    EXPECT_FALSE(request.Take(true));
    EXPECT_TRUE(request.Take(false));
    EXPECT_FALSE(request.Take(false));
}

// The last two pairs both join to /home/ann/x, so a name made from the plain concatenation would
// be the same for both.
TEST(ShellRules, TheChannelIsPerUserAndFolder) {
    const std::string a = InstanceChannelName("/home/ann", "/opt/quillery");
    EXPECT_EQ(a, InstanceChannelName("/home/ann", "/opt/quillery"));
    EXPECT_NE(a, InstanceChannelName("/home/bob", "/opt/quillery"));
    EXPECT_NE(a, InstanceChannelName("/home/ann", "/opt/quillery2"));
    // The boundary between the two parts counts.
    EXPECT_NE(InstanceChannelName("/home/a", "nn/x"), InstanceChannelName("/home/an", "n/x"));
    EXPECT_EQ(a.rfind("quillery-", 0), 0u);
    // That makes 9 + 16 = 25 characters. The two paths have 22 together, so they cannot simply be
    // copied behind the prefix.
    EXPECT_EQ(a.size(), std::string("quillery-").size() + 16);
}

TEST(StartConfig, FirstRunBelowFortyBytes) {
    const test_support::TProgramHome home;
    // Nothing has been written yet, which counts as a first run, as does an unknown size below.
    // The limit is exact: 39 bytes are still a first run, 40 are not.
    EXPECT_TRUE(IsFirstRun(home.ConfigPath().string()));
    home.WriteConfig(std::string(39, ';'));
    EXPECT_TRUE(IsFirstRun(home.ConfigPath().string()));
    home.WriteConfig(std::string(40, ';'));
    EXPECT_FALSE(IsFirstRun(home.ConfigPath().string()));
    EXPECT_TRUE(IsFirstRunSize(std::nullopt));
}

TEST(StartConfig, AllowOnlyOneCopyNeedsTheFileTheSectionAndTheKey) {
    const test_support::TProgramHome home;
    const std::string path = home.ConfigPath().string();
    EXPECT_FALSE(AllowsOnlyOneCopy(path));
    // The first three rows each miss one condition: the right section, the key, and the value 1.
    // The blank before the key must not keep it from being found.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"[Config]\r\n AllowOnlyOneCopy=1\r\n", false},
        {"[System]\r\n LaunchAsMinimized=1\r\n", false},
        {"[System]\r\n AllowOnlyOneCopy=0\r\n", false},
        {"[System]\r\n AllowOnlyOneCopy=1\r\n", true},
    };
    for (const auto& [text, expected] : cases) {
        home.WriteConfig(text);
        EXPECT_EQ(AllowsOnlyOneCopy(path), expected) << text;
    }
}

TEST(ShutDownSequence, RunsEveryStepOnceInOrderTracingEachFirst) {
    std::vector<std::string> seen;
    TShutDownSequence sequence;
    // The step copies label because the loop variable is gone by the time Run calls it; seen
    // outlives the sequence's run and is shared by reference.
    for (const char* label : {"T.SD.First", "T.SD.Second", "T.SD.Third"})
        sequence.Add(label, [&seen, label] {
            // The label is traced before its step runs.
            EXPECT_EQ(TraceList().Labels().back(), label);
            seen.push_back(label);
        });
    // A label without a step is allowed: it is traced, nothing is called, and so it is missing
    // from seen.
    sequence.Add("T.SD.Empty", nullptr);
    EXPECT_TRUE(sequence.Run());
    // A second run reports false and repeats nothing; otherwise seen would hold six entries.
    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(seen, (std::vector<std::string>{"T.SD.First", "T.SD.Second", "T.SD.Third"}));
    EXPECT_EQ(TraceList().Labels().back(), "T.SD.Empty");
}

} // namespace
