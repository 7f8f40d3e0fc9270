// The collection of the computer the program runs on, with the please-wait window telling each
// step, stored like a received report.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

// Collects the machine into a new inventory with the configuration's collection settings and
// stores it as this computer's record; the inventory is LocalInventory from then on. A record
// that could not be saved, or a host name that cannot name a data file, is told in the
// `UnableToSave` box.
void CollectLocalInventory(Machine& machine);

} // namespace quillery
