#include "engine/platform/io/Descriptors.h"

namespace quillery {

// Windows has no per-process limit on sockets that a program raises.
std::int64_t RaiseDescriptorLimit() {
    return -1;
}

} // namespace quillery
