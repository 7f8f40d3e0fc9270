/*
 * Compares the whole rest of each argument after its first character, so "--show" does not match
 * "show".
 */
#include "admin/core/CommandSwitches.h"

#include "util/StringUtils.h"

namespace quillery {

bool FindSwitch(const std::vector<std::string>& arguments, std::string_view name) {
    for (const std::string& argument : arguments) {
        if (!argument.empty() && (argument[0] == '-' || argument[0] == '/') &&
            SameText(std::string_view(argument).substr(1), name))
            return true;
    }
    return false;
}

} // namespace quillery
