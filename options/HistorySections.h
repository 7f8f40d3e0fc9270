// The history's sections of "Inventory.ini": "HistoryFilters" (which events are displayable and
// where that applies, with the per-class switches and the excepted device names) and
// "BadSoftware" (the undesirable-software list).
#pragma once

#include <cstdint>

namespace quillery {

class TDeviceClassTable;
class TMyIniFile;
class TNameList;
struct THistoryFilters;

// tabIndex is the tab last shown on the history-filters page of the options dialog.
void SaveHistoryFiltersSection(TMyIniFile& store, const THistoryFilters& filters,
                               const TDeviceClassTable& classes, std::int32_t tabIndex);
// Without the section nothing changes (the defaults hold, with their three excepted devices).
// With it, the excepted names are exactly the stored ones, kept in sorted order.
void LoadHistoryFiltersSection(TMyIniFile& store, THistoryFilters& filters,
                               TDeviceClassTable& classes, std::int32_t& tabIndex);

void SaveBadSoftwareSection(TMyIniFile& store, const TNameList& badSoftware);
void LoadBadSoftwareSection(TMyIniFile& store, TNameList& badSoftware);

} // namespace quillery
