// The user as tests play it: answers queued by the test beforehand, every call recorded as a
// line, and a failed test for a question nobody prepared an answer for.
#pragma once

#include "util/UserInteraction.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery::test_support {

class TScriptedInteraction : public TUserInteraction {
public:
    // Installed from construction to destruction; at the end, answers left unused fail the test.
    TScriptedInteraction();
    ~TScriptedInteraction() override;
    TScriptedInteraction(const TScriptedInteraction&) = delete;
    TScriptedInteraction& operator=(const TScriptedInteraction&) = delete;

    // Answers in the order the questions come.
    void AnswerYesNo(bool yes);
    void AnswerInput(std::optional<std::string> text);
    // From that many steps into a task on, the stop button reads as pressed.
    void PressStopAfterSteps(std::size_t steps);

    // Every call in order: "info: <text>", "error: <text>", "yes/no: <question>",
    // "input: <prompt> [<initial>]", "progress: <caption> (<total>)", "step", "stop? no" or
    // "stop? yes", "end".
    const std::vector<std::string>& Calls() const { return Recorded; }
    // The texts of the calls of one kind ("info", "error", "yes/no", "input", "progress").
    std::vector<std::string> Texts(std::string_view kind) const;

    void ShowInfoBox(const std::string& text) override;
    void ShowErrorBox(const std::string& text) override;
    bool AskYesNo(const std::string& question, TDefaultAnswer byDefault) override;
    std::optional<std::string> InputQuery(const std::string& prompt,
                                          const std::string& initial) override;
    void BeginProgress(const std::string& caption, std::size_t total) override;
    void StepProgress() override;
    bool StopPressed() override;
    void EndProgress() override;

private:
    struct TAnswer {
        bool IsYesNo = false;
        bool Yes = false;
        std::optional<std::string> Text;
    };
    // The next answer when it is of the kind asked; otherwise the test fails.
    std::optional<TAnswer> NextAnswer(bool yesNo, const std::string& call);

    TUserInteractionScope Installed;
    std::deque<TAnswer> Answers;
    std::vector<std::string> Recorded;
    std::optional<std::size_t> StopAfter;
    std::size_t Steps = 0;
};

} // namespace quillery::test_support
