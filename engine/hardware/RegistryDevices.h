// The Plug and Play devices of the registry, grouped by device class: the class keys are
// recorded in the device class table and every present device instance is filed under its class.
#pragma once

#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

namespace quillery {

// Reads the class keys and walks the enumeration tree of the active control set. Devices
// enumerated under "Root" (software devices) are taken only with rootDevices.
void EnumerateRegistryDevices(Machine& machine, TInventory& inventory, TDeviceClassTable& classes,
                              bool rootDevices);

} // namespace quillery
