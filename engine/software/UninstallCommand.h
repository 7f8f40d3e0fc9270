// Whether an uninstall entry's command still names a program on this machine, so that entries
// left behind by removed software are not reported.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

// The command, trimmed of blanks: a quoted program must exist; a command run through
// "rundll32 " is taken as it is; otherwise the whole command, or the text before one of its
// blanks, must be an existing file.
bool IsUninstallCommandValid(Machine& machine, const std::string& command);

} // namespace quillery
