// The parts of the registry view this host's backend builds from the system, one per area.
#pragma once

#include "engine/platform/RegistryTree.h"

namespace quillery {

// The product name ("Software\Microsoft\Windows NT\CurrentVersion") from os-release.
void AddIdentityKeys(TRegistryTree& registry);
// "HARDWARE\DESCRIPTION\System\CentralProcessor\0" with the clock as "~MHz" where known.
void AddProcessorKeys(TRegistryTree& registry);
// The device tree: the class keys and the device instances of the active control set.
void AddDeviceKeys(TRegistryTree& registry);
// The BIOS description, the network cards and the primary display adapter.
void AddHardwareKeys(TRegistryTree& registry);
// One uninstall entry per installed package.
void AddSoftwareKeys(TRegistryTree& registry);

} // namespace quillery
