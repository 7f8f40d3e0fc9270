/*
 * Turns the machine's answers about its user and computer name into display text. A failed query
 * puts its error text in the same return value as a name, so callers cannot tell the two apart by
 * type.
 */
#include "engine/InventoryWinInfo.h"

namespace quillery {

namespace {
constexpr std::uint32_t ErrorNotLoggedOn = 1245;
}

std::string ErrorText(Machine& machine, std::uint32_t code) {
    std::string text;
    // A CR LF pair becomes one space, so "a\r\nb" gives "a b".
    for (char c : machine.SystemErrorMessage(code)) {
        if (c == '\n')
            text += ' ';
        else if (c != '\r')
            text += c;
    }
    return text + ". Error code: " + std::to_string(code);
}

std::string GetUserLoginName(Machine& machine, bool wait) {
    for (;;) {
        const TNamedResult result = machine.UserName();
        if (result.Ok)
            return result.Name;
        // With wait set, this one error is retried without an upper bound; any other error ends
        // the loop at once.
        if (result.Error != ErrorNotLoggedOn || !wait)
            return ErrorText(machine, result.Error);
        machine.Sleep(250);
    }
}

std::string GetUserFullName(Machine&, const std::string&, const TProgress&) {
    return "";
}

std::string GetHostName(Machine& machine) {
    const TNamedResult result = machine.ComputerName();
    return result.Ok ? result.Name.substr(0, 255) : ErrorText(machine, result.Error);
}

void GetWindowsNameAndSP(Machine&, std::string& windowsName, std::string& windowsSP) {
    windowsName.clear();
    windowsSP.clear();
}

} // namespace quillery
