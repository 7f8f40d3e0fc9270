/*
 * Copies the device names into each node but shares the device class pointer, and passes over
 * groups that have no class.
 */
#include "admin/core/HardwareView.h"

namespace quillery {

std::vector<THardwareClassNode> HardwareView(const TInventory& inventory) {
    std::vector<THardwareClassNode> nodes;
    for (const auto& group : inventory.DeviceClasses) {
        if (!group->DeviceClass || group->Devices.Count() == 0)
            continue;
        nodes.push_back({group->DeviceClass, {group->Devices.begin(), group->Devices.end()}});
    }
    return nodes;
}

} // namespace quillery
