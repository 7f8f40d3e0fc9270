// This host's whole disks as the numbered physical drives, and what identifies each: the
// disk's own IDENTIFY data where ATA pass-through answers, else its model and serial number
// as sysfs and the udev database know them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillery {

// The whole disks (sd*, hd*, vd*, nvme*n*) under sysRoot/block, in name order: "sdb" before
// "sdaa", "nvme2n1" before "nvme10n1".
std::vector<std::string> WholeDisks(const std::filesystem::path& sysRoot);

// Identification data laid out from what sysfs and the udev database know of the disk: the
// model from the device's "model"; the serial number from the device's "serial", the disk's
// own "serial" (virtio), udev's ID_SERIAL_SHORT or the unit serial number page, the first that
// has one. A virtio disk, which has no model, is a "Virtio Block Device".
std::string SysfsIdentifyData(const std::filesystem::path& sysRoot,
                              const std::filesystem::path& udevRoot, const std::string& disk);

// Whether the disk's driver may take ATA pass-through (SCSI-attached disks).
bool TakesAtaPassThrough(const std::string& disk);
// IDENTIFY DEVICE by SG_IO ATA PASS-THROUGH(16) on an open disk; none when it is not answered.
std::optional<std::string> AtaIdentify(int descriptor);

} // namespace quillery
