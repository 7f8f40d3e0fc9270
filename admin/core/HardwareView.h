// The hardware page without widgets: one node per device class of the inventory that has
// devices, in inventory order, with the devices in list order.
#pragma once

#include "engine/Inventory.h"

#include <string>
#include <vector>

namespace quillery {

struct THardwareClassNode {
    // Not owned; the entry of the device class table.
    TDeviceClass* DeviceClass = nullptr;
    std::vector<std::string> Devices;
};

std::vector<THardwareClassNode> HardwareView(const TInventory& inventory);

} // namespace quillery
