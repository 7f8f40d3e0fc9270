// What the find dialog searches for and where, kept in section "Search" of "Inventory.ini".
#pragma once

#include <string>

namespace quillery {

class TMyIniFile;

struct TSearchCfg {
    std::string TextToFind;
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    // Start at the selected computer; off searches from the first node.
    bool FromCursor = true;
    bool ByHostName = true;
    bool ByUserName = true;
    bool ByIPAddress = true;
    bool ByMACAddress = true;
    bool ByHardwareName = true;
    bool BySoftwareName = true;

    bool operator==(const TSearchCfg&) const = default;
};

// The process-wide record.
TSearchCfg& SearchCfg();

// Adds section "Search" with the values that differ from their defaults.
void SaveSearchCfg(TMyIniFile& store, const TSearchCfg& cfg);
// Without a section "Search" nothing changes; a missing key takes its default.
void LoadSearchCfg(TMyIniFile& store, TSearchCfg& cfg);

} // namespace quillery
