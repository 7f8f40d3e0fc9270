/*
 * Tests an uninstall command against the machine's files, from the quoted form to ever longer
 * unquoted beginnings.
 */
#include "engine/software/UninstallCommand.h"

#include "util/StringUtils.h"

namespace quillery {

bool IsUninstallCommandValid(Machine& machine, const std::string& command) {
    const std::string text = TrimBlanks(command);
    if (text.empty())
        return false;
    if (text.front() == '"') {
        const std::size_t closing = text.find('"', 1);
        if (closing == std::string::npos)
            return false;
        return machine.FileExists(TrimBlanks(text.substr(1, closing - 1)));
    }
    // The nine characters include the blank, so "rundll32.exe" goes on to the file tests.
    if (LowerCase(text.substr(0, 9)) == "rundll32 ")
        return true;
    if (machine.FileExists(text))
        return true;
    for (std::size_t blank = text.find(' '); blank != std::string::npos;
         blank = text.find(' ', blank + 1))
        if (machine.FileExists(text.substr(0, blank)))
            return true;
    return false;
}

} // namespace quillery
