// The size of the processor's second-level cache, from the extended cache leaf or from the
// cache descriptors of leaf 2; some Intel models are named by it.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

// In KB; 0 when unknown.
int GetL2CacheSize(Machine& machine);

} // namespace quillery
