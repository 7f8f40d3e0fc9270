/*
 * Checks how drives become display rows, how the used share is rounded, and how the space totals
 * of an inventory are written. Drives are built in memory by a small helper, so no real disk is
 * read. Each row is compared cell by cell with its expected texts and image index.
 */
#include "admin/core/DriveRows.h"
#include "engine/hardware/DriveTypes.h"
#include "localization/Localization.h"
#include "support/InstalledFormats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace quillery;

namespace {

// 1,073,741,824 bytes. The one is made 64 bits wide before the shift, because products such as 200
// * Gb do not fit in 32 bits.
constexpr std::int64_t Gb = std::int64_t{1} << 30;

TDiskDrive Drive(char letter, std::int32_t type, std::int64_t size, std::int64_t free,
                 std::string fileSystem = "NTFS", bool compressed = false) {
    TDiskDrive drive;
    drive.Drive = letter;
    drive.Type = type;
    drive.Size = size;
    drive.Free = free;
    drive.FileSystem = std::move(fileSystem);
    drive.Compressed = compressed;
    return drive;
}

TEST(DriveRows, EveryCellOfADrive) {
    InitLocalization();
    struct TCase {
        const char* what;
        TDiskDrive drive;
        TDriveRow expected;
    };
    // The fifth text is the used share: 75 of 100 Gb free gives 25. Sizes and free space of 0
    // leave their cells empty, and the share needs both to be present.
    const std::vector<TCase> cases = {
        {"fixed, a quarter used",
         Drive('C', DriveFixed, 100 * Gb, 75 * Gb),
         {"C", "Fixed", "75.00 Gb", "100.00 Gb", "25", "NTFS", 6}},
        {"half a percent rounds to the even 100",
         Drive('D', DriveFixed, 200 * Gb, 1 * Gb),
         {"D", "Fixed", "1.00 Gb", "200.00 Gb", "100", "NTFS", 6}},
        {"and to the even 98",
         Drive('E', DriveRemovable, 200 * Gb, 3 * Gb, "FAT32"),
         {"E", "Removable", "3.00 Gb", "200.00 Gb", "98", "FAT32", 4}},
        {"size 0: no space cells",
         Drive('F', DriveCDROM, 0, 0, "CDFS"),
         {"F", "CD ROM", "", "", "", "CDFS", 5}},
        {"free 0: no free cell and no share",
         Drive('G', DriveNetwork, 10 * Gb, 0),
         {"G", "Network", "", "10.00 Gb", "", "NTFS", 20}},
        {"compressed",
         Drive('H', DriveRam, 2 * Gb, 1 * Gb, "NTFS", true),
         {"H", "Ram", "1.00 Gb", "2.00 Gb", "50", "NTFS (Compressed)", 1}},
        {"substitution",
         Drive('S', DriveSubst, 4 * Gb, 3 * Gb, ""),
         {"S", "Subst", "3.00 Gb", "4.00 Gb", "25", "", 34}},
        {"an unknown type",
         Drive('Z', 1, Gb / 2, Gb / 4, ""),
         {"Z", "Unknown", "0.25 Gb", "0.50 Gb", "50", "", 0}},
    };
    for (const TCase& c : cases) {
        const TDriveRow row = DriveRow(c.drive);
        // The six texts are compared as one vector, so a failure prints the whole row. The image
        // index is a number and is checked apart.
        const std::vector<std::string> got = {row.Disk, row.Type,    row.Free,
                                              row.Size, row.Percent, row.FileSystem};
        const std::vector<std::string> expected = {c.expected.Disk,    c.expected.Type,
                                                   c.expected.Free,    c.expected.Size,
                                                   c.expected.Percent, c.expected.FileSystem};
        EXPECT_EQ(got, expected) << c.what;
        EXPECT_EQ(row.Image, c.expected.Image) << c.what;
    }
}

TEST(DriveRows, TheUsedShareRoundsTiesToEven) {
    // Each entry is size, free, expected share. Exact halves go to the even neighbour: 195 of 200
    // used is 97.5 and gives 98, 193 of 200 is 96.5 and gives 96. Other values round to the
    // nearest: 2 of 3 gives 67. The last size is 2 to the power 44, far beyond 32 bits.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases = {
        {200, 1, 100}, {200, 3, 98}, {200, 5, 98}, {200, 7, 96}, {400, 1, 100},
        {3, 1, 67},    {3, 2, 33},   {8, 1, 88},   {8, 3, 62},   {16 * Gb * 1024, 1, 100},
    };
    for (const auto& [size, free, expected] : cases)
        EXPECT_EQ(UsedPercent(size, free), expected) << size << " " << free;
}

TEST(DriveRows, TotalsLeaveSubstitutionsOutAndGroupDigits) {
    InitLocalization();
    // The expected comma and decimal point are English, so this object has to exist before the
    // first text is made and live until the last check.
    const test_support::TInstalledFormats english(test_support::EnglishFormats());
    TInventory inventory;
    // The sizes counted are 1000 + 274 = 1,274 and the free space is 600 + 10.5 = 610.5. With the
    // substituted drive S they would be 2,274 and 1,210.5, counting the same space twice.
    inventory.Drives = {Drive('C', DriveFixed, 1000 * Gb, 600 * Gb),
                        Drive('D', DriveNetwork, 274 * Gb, 10 * Gb + Gb / 2),
                        Drive('S', DriveSubst, 1000 * Gb, 600 * Gb)};
    EXPECT_EQ(TotalSpaceText(inventory), "1,274.00 Gb");
    EXPECT_EQ(FreeSpaceText(inventory), "610.50 Gb");
    // An empty inventory gives a written zero, unlike the empty cell of a drive of size 0.
    EXPECT_EQ(TotalSpaceText(TInventory()), "0.00 Gb");
}

} // namespace
