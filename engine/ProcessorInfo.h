// The processor: name from its own identification, speed, serial number and count.
#pragma once

#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

namespace quillery {

void FillProcessor(Machine& machine, TProcessor& processor);

} // namespace quillery
