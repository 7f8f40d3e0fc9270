// The user as the service and the one-shot switches have one: nobody. Every message becomes one
// line of the log (the system journal under the service manager), questions take their default
// without waiting, input is cancelled, and a long task is told at its beginning and its end.
#pragma once

#include "util/UserInteraction.h"

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace quillery {

// The text on one line: the registry's messages keep their Windows line ends.
std::string JournalLine(std::string_view text);

class TJournalInteraction : public TUserInteraction {
public:
    explicit TJournalInteraction(std::ostream& log) : Log(log) {}

    void ShowInfoBox(const std::string& text) override;
    void ShowErrorBox(const std::string& text) override;
    bool AskYesNo(const std::string& question, TDefaultAnswer byDefault) override;
    std::optional<std::string> InputQuery(const std::string& prompt,
                                          const std::string& initial) override;
    void BeginProgress(const std::string& caption, std::size_t total) override;
    void StepProgress() override;
    bool StopPressed() override { return false; }
    void EndProgress() override;

private:
    void Write(const std::string& text);

    std::ostream& Log;
    std::mutex Writing;
    std::string Caption;
    std::size_t Total = 0;
    std::size_t Steps = 0;
};

} // namespace quillery
