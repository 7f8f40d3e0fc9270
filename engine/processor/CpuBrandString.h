// The processor's own name, offered by newer processors in leaves 0x80000002 to 0x80000004.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

// The 48 bytes of the three leaves up to the first zero byte, with every run of blanks folded
// into one and the ends trimmed; empty when the leaves are not offered or name nothing.
std::string GetBrandString(Machine& machine);

} // namespace quillery
