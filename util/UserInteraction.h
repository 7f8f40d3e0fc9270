// What the core needs from the user: a message, a yes/no question, one line of input, and the
// progress of a long task with its stop button. The core never shows a window: the front end
// installs message boxes titled with the product name, the service journal lines, tests a
// scripted recorder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quillery {

// The answer a question takes when nobody is there to give one; a box focuses its button.
enum class TDefaultAnswer { No, Yes };

class TUserInteraction {
public:
    virtual ~TUserInteraction() = default;

    virtual void ShowInfoBox(const std::string& text) = 0;
    virtual void ShowErrorBox(const std::string& text) = 0;
    // True for yes.
    virtual bool AskYesNo(const std::string& question, TDefaultAnswer byDefault) = 0;
    // One line of text asked with the prompt and pre-filled with initial; none when cancelled.
    virtual std::optional<std::string> InputQuery(const std::string& prompt,
                                                  const std::string& initial) = 0;

    // A long task of total steps: begun once, advanced a step at a time, asked between steps
    // whether the user pressed stop, and ended once, also after a stop.
    virtual void BeginProgress(const std::string& caption, std::size_t total) = 0;
    virtual void StepProgress() = 0;
    virtual bool StopPressed() = 0;
    virtual void EndProgress() = 0;
};

// Not owned. While none is installed, messages go nowhere, questions take their default, input
// is cancelled and nothing is stopped.
void SetUserInteraction(TUserInteraction* interaction);
TUserInteraction& UserInteraction();

// Installs an implementation for the lifetime of the scope and then puts back the one before.
class TUserInteractionScope {
public:
    explicit TUserInteractionScope(TUserInteraction& interaction);
    ~TUserInteractionScope();
    TUserInteractionScope(const TUserInteractionScope&) = delete;
    TUserInteractionScope& operator=(const TUserInteractionScope&) = delete;

private:
    TUserInteraction* Previous;
};

} // namespace quillery
