/*
 * Plays the user for code that asks questions and shows progress. A test queues answers in the
 * order in which the questions will come; each call is recorded as a line of text, and NextAnswer
 * hands out the front answer if its kind fits. A question without a fitting answer fails the test
 * but still returns a fallback, so the code under test runs on. Answers left over fail the test in
 * the destructor.
 */
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillery::test_support {

TScriptedInteraction::TScriptedInteraction() : Installed(*this) {}

TScriptedInteraction::~TScriptedInteraction() {
    if (!Answers.empty())
        ADD_FAILURE() << Answers.size() << " scripted answer(s) were never asked for; the calls:\n"
                      << ::testing::PrintToString(Recorded);
}

void TScriptedInteraction::AnswerYesNo(bool yes) {
    Answers.push_back({true, yes, std::nullopt});
}

void TScriptedInteraction::AnswerInput(std::optional<std::string> text) {
    Answers.push_back({false, false, std::move(text)});
}

void TScriptedInteraction::PressStopAfterSteps(std::size_t steps) {
    StopAfter = steps;
}

std::vector<std::string> TScriptedInteraction::Texts(std::string_view kind) const {
    // The colon and space belong to the prefix: "info" turns "info: Saved" into "Saved", while
    // bare entries such as "step" and "end" match no kind.
    const std::string prefix = std::string(kind) + ": ";
    std::vector<std::string> texts;
    for (const std::string& call : Recorded)
        if (call.compare(0, prefix.size(), prefix) == 0)
            texts.push_back(call.substr(prefix.size()));
    return texts;
}

std::optional<TScriptedInteraction::TAnswer>
TScriptedInteraction::NextAnswer(bool yesNo, const std::string& call) {
    // Recorded before the checks, so a question that fails them still shows in the list of calls.
    Recorded.push_back(call);
    if (Answers.empty()) {
        ADD_FAILURE() << "Unexpected question, no answer was scripted: " << call;
        return std::nullopt;
    }
    // An answer of the wrong kind stays at the front of the queue, where a later question of its
    // own kind can still take it.
    if (Answers.front().IsYesNo != yesNo) {
        ADD_FAILURE() << "Asked " << call << " but the next scripted answer is for "
                      << (yesNo ? "an input" : "a yes/no question");
        return std::nullopt;
    }
    TAnswer answer = std::move(Answers.front());
    Answers.pop_front();
    return answer;
}

void TScriptedInteraction::ShowInfoBox(const std::string& text) {
    Recorded.push_back("info: " + text);
}

void TScriptedInteraction::ShowErrorBox(const std::string& text) {
    Recorded.push_back("error: " + text);
}

bool TScriptedInteraction::AskYesNo(const std::string& question, TDefaultAnswer byDefault) {
    const std::optional<TAnswer> answer = NextAnswer(true, "yes/no: " + question);
    // Without a fitting answer the question's own default counts.
    return answer ? answer->Yes : byDefault == TDefaultAnswer::Yes;
}

std::optional<std::string> TScriptedInteraction::InputQuery(const std::string& prompt,
                                                            const std::string& initial) {
    const std::optional<TAnswer> answer =
        NextAnswer(false, "input: " + prompt + " [" + initial + "]");
    // None comes back both for an answer scripted without text and for a missing answer; only the
    // missing one has failed the test.
    return answer ? answer->Text : std::nullopt;
}

void TScriptedInteraction::BeginProgress(const std::string& caption, std::size_t total) {
    Recorded.push_back("progress: " + caption + " (" + std::to_string(total) + ")");
    // Steps are counted anew for each progress, while StopAfter stays set for the next one too.
    Steps = 0;
}

void TScriptedInteraction::StepProgress() {
    Recorded.push_back("step");
    ++Steps;
}

bool TScriptedInteraction::StopPressed() {
    // With PressStopAfterSteps(2) the answer is no after 0 or 1 steps and yes from the second step
    // on; with 0 it is yes at once. Unless a test has set a number, stop is never pressed.
    const bool pressed = StopAfter && Steps >= *StopAfter;
    Recorded.push_back(pressed ? "stop? yes" : "stop? no");
    return pressed;
}

void TScriptedInteraction::EndProgress() {
    Recorded.push_back("end");
}

} // namespace quillery::test_support
