// The program a shortcut file (shell link) points to, read from the link's bytes as the
// published format lays them out, so that it works the same on every platform.
#pragma once

#include "engine/platform/Machine.h"

#include <string>
#include <string_view>

namespace quillery {

// The target of a link whose link-info block names a local base path on a fixed disk: the base
// path followed by the common path suffix. Empty when the bytes end early, a header size is
// wrong, the link has no link info or no local path, or the volume is not a fixed disk.
std::string ParseShortcutTarget(std::string_view link);

// The same for a shortcut file of the machine; empty when it cannot be read.
std::string ReadShortcutTarget(Machine& machine, const std::string& path);

} // namespace quillery
