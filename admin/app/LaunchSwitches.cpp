/*
 * Turns the command line into one run mode and its options. ParseLaunchSwitches tests the modes in
 * a fixed order and the first match wins, while the show and import options are read beforehand
 * and so are filled in whichever mode is chosen. The helpers differ in what they accept: a bare
 * word, a switch that must stand alone, or a switch with a value joined to it.
 */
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

// The first "-name" or "/name" with a value after it: the value, and where it stands.
bool FindValueSwitch(const std::vector<std::string>& arguments, std::string_view name,
                     std::string& value, std::size_t* position = nullptr) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view text(arguments[i]);
        // The length test comes first so that text[0] and the substr are valid. For
        // "/report:Sales" the seven letters after the slash match "report:" and the value is
        // "Sales"; "/report:" alone also matches, with an empty value.
        if (text.size() > name.size() && (text[0] == '-' || text[0] == '/') &&
            SameText(text.substr(1, name.size()), name)) {
            value = std::string(text.substr(1 + name.size()));
            if (position)
                *position = i;
            return true;
        }
    }
    return false;
}

// "-name<value>" followed by the argument it names.
bool FindValueWithArgument(const std::vector<std::string>& arguments, std::string_view name,
                           std::string& value, std::string& argument) {
    std::size_t position = 0;
    if (!FindValueSwitch(arguments, name, value, &position))
        return false;
    // When the switch is the last argument, the output string is left untouched, so it stays empty
    // for the caller to test.
    if (position + 1 < arguments.size())
        argument = arguments[position + 1];
    return true;
}

} // namespace

TLaunchSwitches ParseLaunchSwitches(const std::vector<std::string>& arguments) {
    TLaunchSwitches switches;
    switches.Show = FindSwitch(arguments, "show");
    switches.HasImport = FindValueSwitch(arguments, "import:", switches.ImportFolder);
    // The order of this chain is the precedence. "/asservice /import:data" gives Service with
    // HasImport set, because the service test comes before the import one. The report and export
    // fields are filled only if their own test is reached, so "/list /report:Sales" leaves
    // ReportName empty.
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
    else if (FindValueWithArgument(arguments, "report:", switches.ReportName,
                                   switches.ReportOutput))
        switches.Mode = TLaunchMode::Report;
    else if (FindValueWithArgument(arguments, "export:", switches.ExportKind,
                                   switches.ExportTarget))
        switches.Mode = TLaunchMode::Export;
    else if (switches.HasImport)
        switches.Mode = TLaunchMode::Import;
    else if (IsOnlyArgument(arguments, "/updatelng"))
        switches.Mode = TLaunchMode::UpdateLanguages;
    return switches;
}

} // namespace quillery
