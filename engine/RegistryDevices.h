// The Plug and Play devices of the registry, grouped by device class.
#pragma once

#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

namespace quillery {

void EnumerateRegistryDevices(Machine& machine, TInventory& inventory, TDeviceClassTable& classes,
                              bool rootDevices);

} // namespace quillery
