#include "database/properties/ICPIdentifiers.h"

#include <limits>

namespace quillery {

namespace {
std::int32_t LastID = 0;
}

std::int32_t NextID() {
    // A stored identifier at the very top of the range must not make the counter overflow.
    if (LastID < std::numeric_limits<std::int32_t>::max())
        ++LastID;
    return LastID;
}

void RaiseNextID(std::int32_t id) {
    if (id > LastID)
        LastID = id;
}

} // namespace quillery
