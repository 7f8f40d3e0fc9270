// Drive type codes and their report texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

enum TDriveTypeCode : std::int32_t {
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveNetwork = 4,
    DriveCDROM = 5,
    DriveRam = 6,
    DriveSubst = 10,
};

// "Removable", "Fixed", ... or "Unknown" for any other code.
std::string GetDriveTypeText(std::int32_t code);
// The code of an exact type text; 0 for any other text.
std::int32_t DriveTypeFromText(std::string_view text);

} // namespace quillery
