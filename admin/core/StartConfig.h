// What the start decides from the configuration file before anything else is loaded: whether
// this is a first run, and whether a second copy hands over to the running one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillery {

// A configuration file shorter than this counts as none: the program's first run.
inline constexpr std::uintmax_t FirstRunConfigSize = 40;

// True for a missing file (no size) or one below FirstRunConfigSize bytes.
bool IsFirstRunSize(std::optional<std::uintmax_t> configSize);
// The same for the file at the path.
bool IsFirstRun(const std::string& configPath);
// "AllowOnlyOneCopy" of section "System": false when the file, the section or the key is
// missing; a file that cannot be read counts as empty.
bool AllowsOnlyOneCopy(const std::string& configPath);

} // namespace quillery
