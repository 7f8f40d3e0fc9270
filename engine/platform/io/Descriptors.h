// How many files and sockets the process may hold open at once, where the system sets a limit.
#pragma once

#include <cstdint>

namespace quillery {

// The process's limit after raising it as far as it may go, or -1 where the system sets none
// that a process can read.
std::int64_t RaiseDescriptorLimit();

} // namespace quillery
