// The processor's own identification and time-stamp instructions, the same on every system;
// none and 0 on processors that are not x86.
#pragma once

#include "engine/platform/Machine.h"

#include <cstdint>
#include <optional>

namespace quillery {

std::optional<TCpuidRegisters> ExecuteCpuid(std::uint32_t leaf);
std::uint64_t ReadTimeStampCounter();

} // namespace quillery
