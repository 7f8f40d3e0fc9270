// Names for this host's hardware answers: the PCI name list, and the name of the PCI or USB
// device (or of the driver) behind a sysfs device folder.
#pragma once

#include <filesystem>
#include <string>

namespace quillery {

// The PCI name list of this host; empty when there is none.
std::filesystem::path PciIdsFile();
// The name of the nearest PCI device (from the name list) or USB device (its own manufacturer
// and product strings) at or above a sysfs device folder; else the name of the folder's driver;
// empty when none is known.
std::string SysfsDeviceName(const std::filesystem::path& device,
                            const std::filesystem::path& idsFile);

} // namespace quillery
