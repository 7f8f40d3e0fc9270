// The rows of the main window's drive list and its space totals, as texts: what each cell of
// a drive shows and the picture of its type.
#pragma once

#include "engine/Inventory.h"

#include <cstdint>
#include <string>

namespace quillery {

struct TDriveRow {
    // The drive letter.
    std::string Disk;
    std::string Type;
    // Gigabytes; empty for 0.
    std::string Free;
    std::string Size;
    // The used share in whole percent (ties to even); empty unless size and free are above 0.
    std::string Percent;
    // The file system, with " (Compressed)" for a compressed drive.
    std::string FileSystem;
    int Image = 0;
};

TDriveRow DriveRow(const TDiskDrive& drive);

// 100 × (size − free) / size rounded to the nearest integer, ties to even.
std::int64_t UsedPercent(std::int64_t size, std::int64_t free);

// The picture of a drive type: removable, fixed, network, CD ROM, RAM disk, substitution; 0 for
// any other.
int DriveImage(std::int32_t type);

// The sums of the sizes and of the free space of the drives but substitutions, in gigabytes.
std::string TotalSpaceText(const TInventory& inventory);
std::string FreeSpaceText(const TInventory& inventory);

} // namespace quillery
