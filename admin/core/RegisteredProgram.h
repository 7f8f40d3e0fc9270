// The program the system registers to open a kind of document, and the call that opens one
// document with it.
#pragma once

#include "engine/platform/Machine.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

struct TProgramCall {
    std::string Program;
    std::string Parameters;
};

// The registered open command of an extension (".htm"): under the classes root, the default
// value of the extension's key names a class whose "Shell\Open\Command" key holds the command
// as its default value. None when any of it is missing.
std::optional<std::string> RegisteredOpenCommand(const Registry& registry,
                                                 std::string_view extension);

// Splits the command into program and parameters (a quoted program ends at the next quote,
// and the parameters lose every quote; otherwise the program ends at the first blank) and puts
// the document, in quotes, in place of "%1", or after a blank when there is none.
TProgramCall ProgramCallForDocument(std::string_view command, std::string_view document);

} // namespace quillery
