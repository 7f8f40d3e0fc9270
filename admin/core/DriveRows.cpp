/*
 * Turns the drives of an inventory into what the drive list shows. DriveRow fills one row,
 * blanking space cells of 0 and asking UsedPercent and DriveImage for the share and the picture.
 * The totals come straight from the inventory and do not pass through the rows.
 */
#include "admin/core/DriveRows.h"

#include "admin/core/ImageCatalogue.h"
#include "database/history/HistoryDiskSpace.h"
#include "engine/hardware/DriveTypes.h"
#include "localization/Localization.h"

namespace quillery {

namespace {

std::string SpaceCell(std::int64_t bytes) {
    return bytes == 0 ? std::string() : DiskSpaceText(bytes);
}

} // namespace

// The size must not be 0 because it divides; DriveRow checks that before it calls.
std::int64_t UsedPercent(std::int64_t size, std::int64_t free) {
    // Below 2^57 bytes (far beyond any drive) the long double quotient keeps a tie a tie.
    const long double share =
        100.0L * static_cast<long double>(size - free) / static_cast<long double>(size);
    // The cast cuts toward zero, so the rest has the sign of the share, which is negative when
    // free exceeds size. Of size 200, free 199 gives 0.5 and stays 0, while free 197 gives 1.5 and
    // becomes 2.
    const long double whole = static_cast<long double>(static_cast<std::int64_t>(share));
    const long double rest = share - whole;
    std::int64_t result = static_cast<std::int64_t>(whole);
    if (rest > 0.5L || (rest == 0.5L && result % 2 != 0))
        ++result;
    else if (rest < -0.5L || (rest == -0.5L && result % 2 != 0))
        --result;
    return result;
}

int DriveImage(std::int32_t type) {
    switch (type) {
    case DriveRemovable:
        return imgFloppyDisk;
    case DriveFixed:
        return imgDiskDrive;
    case DriveNetwork:
        return imgNetworkDrive;
    case DriveCDROM:
        return imgOpticalDrive;
    case DriveRam:
        return imgMemory;
    case DriveSubst:
        return imgSubstDrive;
    default:
        return imgProcessor;
    }
}

TDriveRow DriveRow(const TDiskDrive& drive) {
    TDriveRow row;
    row.Disk = std::string(1, drive.Drive);
    row.Type = GetDriveTypeText(drive.Type);
    row.Free = SpaceCell(drive.Free);
    row.Size = SpaceCell(drive.Size);
    if (drive.Size > 0 && drive.Free > 0)
        row.Percent = std::to_string(UsedPercent(drive.Size, drive.Free));
    row.FileSystem = drive.FileSystem;
    if (drive.Compressed)
        row.FileSystem += " (" + MessageText("Compressed") + ")";
    row.Image = DriveImage(drive.Type);
    return row;
}

// Unlike a drive's cell, a total of 0 is not blanked.
std::string TotalSpaceText(const TInventory& inventory) {
    return DiskSpaceText(inventory.TotalSize());
}

std::string FreeSpaceText(const TInventory& inventory) {
    return DiskSpaceText(inventory.TotalFree());
}

} // namespace quillery
