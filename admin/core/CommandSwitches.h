// Switches on the administrator program's command line ("/createsetup", "-show" ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// True when an argument is "-" or "/" followed by the name, compared ignoring case.
bool FindSwitch(const std::vector<std::string>& arguments, std::string_view name);

} // namespace quillery
