// The registry values this host's BIOS, network cards and primary display adapter are read from,
// built from sysfs folders given as parameters (the host's own, or a test's).
#pragma once

#include "engine/platform/RegistryTree.h"

#include <filesystem>

namespace quillery {

// "HARDWARE\DESCRIPTION\System": "Identifier" (system vendor and product), "SystemBiosVersion"
// (BIOS vendor and version as the first item) and "SystemBiosDate", each only when DMI has it.
void AddBiosKeys(TRegistryTree& registry, const std::filesystem::path& dmiFolder);
// "HARDWARE\DEVICEMAP\VIDEO" "\Device\Video0" naming the primary DRM card's key, with its
// "Device Description" and, where the driver tells it, "HardwareInformation.MemorySize".
void AddVideoKeys(TRegistryTree& registry, const std::filesystem::path& drmFolder,
                  const std::filesystem::path& idsFile);

} // namespace quillery
