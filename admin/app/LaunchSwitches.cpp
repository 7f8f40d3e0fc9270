#include "admin/app/LaunchSwitches.h"

#include "admin/core/CommandSwitches.h"
#include "util/StringUtils.h"

#include <string_view>

namespace quillery {

namespace {

// The service framework's switches: bare, or after "-" or "/".
bool HasServiceSwitch(const std::vector<std::string>& arguments, std::string_view name) {
    for (const std::string& argument : arguments) {
        if (SameText(argument, name))
            return true;
    }
    return FindSwitch(arguments, name);
}

// True when the only argument is the switch, in lower case after "/".
bool IsOnlyArgument(const std::vector<std::string>& arguments, std::string_view text) {
    return arguments.size() == 1 && SameText(arguments[0], text);
}

bool FindImport(const std::vector<std::string>& arguments, std::string& folder) {
    constexpr std::string_view name = "import:";
    for (const std::string& argument : arguments) {
        const std::string_view text(argument);
        if (text.size() > name.size() && (text[0] == '-' || text[0] == '/') &&
            SameText(text.substr(1, name.size()), name)) {
            folder = std::string(text.substr(1 + name.size()));
            return true;
        }
    }
    return false;
}

} // namespace

TLaunchSwitches ParseLaunchSwitches(const std::vector<std::string>& arguments) {
    TLaunchSwitches switches;
    switches.Show = FindSwitch(arguments, "show");
    switches.HasImport = FindImport(arguments, switches.ImportFolder);
    if (IsOnlyArgument(arguments, "/createsetup"))
        switches.Mode = TLaunchMode::CreateSetup;
    else if (HasServiceSwitch(arguments, "INSTALL"))
        switches.Mode = TLaunchMode::Install;
    else if (HasServiceSwitch(arguments, "UNINSTALL"))
        switches.Mode = TLaunchMode::Uninstall;
    else if (HasServiceSwitch(arguments, "asservice"))
        switches.Mode = TLaunchMode::Service;
    else if (FindSwitch(arguments, "list"))
        switches.Mode = TLaunchMode::List;
    else if (switches.HasImport)
        switches.Mode = TLaunchMode::Import;
    else if (IsOnlyArgument(arguments, "/updatelng"))
        switches.Mode = TLaunchMode::UpdateLanguages;
    return switches;
}

} // namespace quillery
