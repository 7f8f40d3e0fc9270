/*
 * Translates drive type codes to report texts and back by searching one shared table, so the two
 * directions cannot disagree.
 */
#include "engine/hardware/DriveTypes.h"

#include <array>
#include <utility>

namespace quillery {

namespace {
constexpr std::array<std::pair<std::int32_t, std::string_view>, 6> DriveTypeTexts = {{
    {DriveRemovable, "Removable"},
    {DriveFixed, "Fixed"},
    {DriveNetwork, "Network"},
    {DriveCDROM, "CD ROM"},
    {DriveRam, "Ram"},
    {DriveSubst, "Subst"},
}};
}

std::string GetDriveTypeText(std::int32_t code) {
    for (const auto& [value, text] : DriveTypeTexts)
        if (value == code)
            return std::string(text);
    return "Unknown";
}

std::int32_t DriveTypeFromText(std::string_view text) {
    for (const auto& [value, name] : DriveTypeTexts)
        if (name == text)
            return value;
    // No entry of the table has the code 0, so it stays distinct from the listed types.
    return 0;
}

} // namespace quillery
