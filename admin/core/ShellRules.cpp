/*
 * Turns plain state into answers that the caller carries out. StartState and Minimize both go
 * through MinimizesToTray, so neither hides the window where no tray exists. TCloseRequest alone
 * keeps state between calls.
 */
#include "admin/core/ShellRules.h"

#include <cstdint>
#include <cstdio>

namespace quillery {

TStartState StartState(const TStartInput& input) {
    if (!input.LaunchAsMinimized || input.ShowSwitch || input.FirstRun)
        return TStartState::Show;
    return MinimizesToTray(input.MinimizeInTray, input.TrayAvailable)
               ? TStartState::HideInTray
               : TStartState::MinimizeToTaskbar;
}

TMinimizeDecision Minimize(const TMinimizeInput& input) {
    TMinimizeDecision decision;
    decision.HideInTray = MinimizesToTray(input.MinimizeInTray, input.TrayAvailable);
    decision.ShowBalloon = decision.HideInTray && input.FirstRun;
    return decision;
}

bool EscMinimizes(bool appInactive, bool minimizeByEsc, bool keyTakenByChild) {
    return !appInactive && minimizeByEsc && !keyTakenByChild;
}

// The order decides: a program already closing is let go before anything else is weighed. A
// service without ExitRequested is minimised even when MinimizeOnClose is off.
TCloseAnswer CloseQuery(const TCloseInput& input) {
    if (input.AppClosing)
        return TCloseAnswer::Close;
    if (input.ExitRequested || (!input.MinimizeOnClose && !input.IsService))
        return TCloseAnswer::ShutDown;
    return TCloseAnswer::Minimize;
}

TExitAnswer ExitCommand(bool appInactive, bool isService) {
    if (appInactive)
        return TExitAnswer::Ignore;
    return isService ? TExitAnswer::RefuseService : TExitAnswer::Close;
}

// A request refused while the program is inactive does not set Handled, so a later one can still
// be taken.
bool TCloseRequest::Take(bool appInactive) {
    if (appInactive || Handled)
        return false;
    Handled = true;
    return true;
}

std::string InstanceChannelName(const std::string& userHome, const std::string& canonicalFolder) {
    // FNV-1a: stable across builds and runs, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const std::string& text) {
        for (const char c : text) {
            // Without the cast a negative char would be sign-extended and change the upper bits as
            // well.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    add(userHome);
    // The zero byte marks the border: without it "ab" with "c" and "a" with "bc" would hash alike.
    add(std::string(1, '\0'));
    add(canonicalFolder);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("quillery-") + digits;
}

} // namespace quillery
