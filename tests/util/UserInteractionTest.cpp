/*
 * Checks who receives the program's messages and questions, and the scripted user that other tests
 * can put in that place. Constructing a TScriptedInteraction makes it the one UserInteraction()
 * returns, and the end of its scope brings back the one before. Answers are queued first,
 * questions then take them in order, and the calls are kept as lines of text. A question without a
 * fitting answer, or an answer left over, fails the test.
 */
#include "util/UserInteraction.h"

#include "support/ScriptedInteraction.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test_support::TScriptedInteraction;

TEST(UserInteraction, WithNobodyInstalledQuestionsTakeTheirDefault) {
    TUserInteraction& nobody = UserInteraction();
    nobody.ShowErrorBox("goes nowhere");
    EXPECT_TRUE(nobody.AskYesNo("Replace?", TDefaultAnswer::Yes));
    EXPECT_FALSE(nobody.AskYesNo("Delete?", TDefaultAnswer::No));
    // A text query gives nothing here, not the initial text host.
    EXPECT_EQ(nobody.InputQuery("Address", "host"), std::nullopt);
    nobody.BeginProgress("Export", 3);
    nobody.StepProgress();
    EXPECT_FALSE(nobody.StopPressed());
    nobody.EndProgress();
}

TEST(UserInteraction, AScopePutsBackTheOneBefore) {
    TScriptedInteraction outer;
    {
        TScriptedInteraction inner;
        UserInteraction().ShowInfoBox("to inner");
        EXPECT_EQ(inner.Texts("info"), std::vector<std::string>{"to inner"});
    }
    UserInteraction().ShowInfoBox("to outer");
    EXPECT_EQ(outer.Calls(), std::vector<std::string>{"info: to outer"});
    EXPECT_EQ(&UserInteraction(), &outer);
}

TEST(ScriptedInteraction, AnswersInOrderAndRecordsEveryCall) {
    TScriptedInteraction user;
    user.AnswerYesNo(true);
    user.AnswerInput("typed");
    user.AnswerInput(std::nullopt);
    // StopPressed then answers no, no and yes, so the loop meant for five steps ends after two.
    user.PressStopAfterSteps(2);

    TUserInteraction& ask = UserInteraction();
    ask.ShowErrorBox("Unable to write file");
    EXPECT_TRUE(ask.AskYesNo("Replace it?", TDefaultAnswer::No));
    EXPECT_EQ(ask.InputQuery("Address", "old"), "typed");
    EXPECT_EQ(ask.InputQuery("Address", ""), std::nullopt);
    ask.BeginProgress("Export", 5);
    for (int i = 0; i < 5 && !ask.StopPressed(); ++i)
        ask.StepProgress();
    ask.EndProgress();

    EXPECT_EQ(user.Calls(), (std::vector<std::string>{
                                "error: Unable to write file", "yes/no: Replace it?",
                                "input: Address [old]", "input: Address []", "progress: Export (5)",
                                "stop? no", "step", "stop? no", "step", "stop? yes", "end"}));
}

TEST(ScriptedInteraction, AQuestionWithoutItsAnswerFailsTheTest) {
    // The scripted user lives inside the statement because the macro catches failures raised while
    // that statement runs, including those from the destructor. It demands exactly one failure, so
    // the inner expectation must hold.
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedInteraction user;
            EXPECT_FALSE(user.AskYesNo("Delete selected record?", TDefaultAnswer::No));
        },
        "Unexpected question, no answer was scripted: yes/no: Delete selected record?");
    // A question of the wrong kind does not use up the answer: the yes/no question after it still
    // gets true, and no leftover adds a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedInteraction user;
            user.AnswerYesNo(true);
            EXPECT_EQ(user.InputQuery("Address", "x"), std::nullopt);
            EXPECT_TRUE(user.AskYesNo("Clear?", TDefaultAnswer::No));
        },
        "Asked input: Address [x] but the next scripted answer is for a yes/no question");
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedInteraction user;
            user.AnswerInput("never asked");
        },
        "1 scripted answer(s) were never asked for");
}

} // namespace
} // namespace quillery
