// The processor clock in MHz: measured with the time-stamp counter where the system does not
// tell it, and snapped to the nominal speeds processors are sold at.
#pragma once

#include "engine/platform/Machine.h"

#include <cstdint>

namespace quillery {

// Counts time-stamp ticks over 500 ms at the highest priorities, which are restored afterwards
// (thread first, then class).
std::int32_t MeasureSpeed(Machine& machine);

// A speed within 4 MHz of a nominal ...00, ...33, ...50 or ...66 becomes that nominal speed;
// other speeds stay as they are.
std::int32_t SnapToNominalSpeed(std::int32_t speed);

} // namespace quillery
