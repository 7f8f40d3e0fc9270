// The machine this program runs on. Exactly one backend defines it, the one the program links
// (quillery_linux on Linux, quillery_win32 on Windows), so the host is chosen at link time and
// nothing above the platform layer asks which system it is on.
#pragma once

#include "engine/platform/Machine.h"

#include <memory>

namespace quillery {

std::unique_ptr<Machine> NewHostMachine();

} // namespace quillery
