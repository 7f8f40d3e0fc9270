// Bringing an old language file up to date with the program's current full text: keys the
// program no longer has are dropped, keys new to the file are appended under a marker.
#pragma once

#include <string>
#include <vector>

namespace quillery {

struct TUpgradeCounts {
    int Deleted = 0;
    int Added = 0;

    bool operator==(const TUpgradeCounts&) const = default;
};

// The marker line above the keys an upgrade appends.
inline constexpr const char* UpgradeMarker = "# 1.0.1";

// Removes the file's key lines whose key (ignoring case) is not among the current lines' keys,
// then appends the current key lines whose key the file did not have, each as it stands, after
// an empty line (when the file did not end with one), the marker and an empty line. Comments and
// other lines without a key are neither removed nor added.
TUpgradeCounts Upgrage(std::vector<std::string>& fileLines,
                       const std::vector<std::string>& currentLines);

} // namespace quillery
