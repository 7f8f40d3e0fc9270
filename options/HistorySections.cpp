/*
 * Keeps the history filters with their tab index in one section and the undesirable software names
 * in another. The bool filters are driven by two tables of key and member, one for each saving
 * rule, and saving and loading walk the same tables. A missing section leaves the settings as they
 * are, but once the section exists a missing filter key means a default, not the value in memory.
 * Name lists are read into a temporary vector and then replace the old list.
 */
#include "options/HistorySections.h"

#include "database/history/HistorySettings.h"
#include "database/store/MyIniFile.h"
#include "options/ClassFlags.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

namespace {

constexpr std::string_view HistoryFiltersSection = "HistoryFilters";
constexpr std::string_view BadSoftwareName = "BadSoftware";

struct THistorySwitch {
    std::string_view Key;
    bool THistoryFilters::*Field;
};

// Where the filters apply; written always.
constexpr THistorySwitch PlaceSwitches[] = {
    {"ForHistoryStoring", &THistoryFilters::ForHistoryStoring},
    {"ForHistoryDisplaying", &THistoryFilters::ForHistoryDisplaying},
    {"ForEmailNotification", &THistoryFilters::ForEmailNotification},
    {"ForExportToSQLFile", &THistoryFilters::ForExportToSQLFile},
    {"ForExportToTextFile", &THistoryFilters::ForExportToTextFile},
    {"ForExportToTextFiles", &THistoryFilters::ForExportToTextFiles},
};

// Which events count; on by default and written when off.
constexpr THistorySwitch EventSwitches[] = {
    {"UserName", &THistoryFilters::UserName},
    {"Windows", &THistoryFilters::Windows},
    {"IPAddresses", &THistoryFilters::IPAddresses},
    {"MACAddresses", &THistoryFilters::MACAddresses},
    {"TotalSpace", &THistoryFilters::TotalSpace},
    {"Software", &THistoryFilters::Software},
    {"Installations", &THistoryFilters::Installations},
    {"Uninstallations", &THistoryFilters::Uninstallations},
};

} // namespace

void SaveHistoryFiltersSection(TMyIniFile& store, const THistoryFilters& filters,
                               const TDeviceClassTable& classes, std::int32_t tabIndex) {
    store.NewSection(HistoryFiltersSection);
    for (const THistorySwitch& item : PlaceSwitches)
        store.WriteBool(item.Key, filters.*item.Field);
    // The class identifiers become keys beside the switches, so an identifier must not equal one
    // of those names.
    SaveClassFlags(store, classes, &TDeviceClass::InHistory);
    for (const THistorySwitch& item : EventSwitches)
        store.WriteBoolIfChanged(item.Key, filters.*item.Field, true);
    store.WriteBool("OnlyUndesirableSoftware", filters.OnlyUndesirableSoftware);
    store.WriteStrings("HWExceptions", std::vector<std::string>(filters.HWExceptions.begin(),
                                                                filters.HWExceptions.end()));
    store.WriteInteger("TabIndex", tabIndex);
}

void LoadHistoryFiltersSection(TMyIniFile& store, THistoryFilters& filters,
                               TDeviceClassTable& classes, std::int32_t& tabIndex) {
    if (!store.SelectSection(HistoryFiltersSection))
        return;
    // A fresh object supplies the defaults for the place switches, so what the caller's filters
    // held before does not matter.
    const THistoryFilters defaults;
    for (const THistorySwitch& item : PlaceSwitches)
        filters.*item.Field = store.ReadBool(item.Key, defaults.*item.Field);
    LoadClassFlags(store, classes, &TDeviceClass::InHistory);
    // Has to be the same true that saving passes to WriteBoolIfChanged: a filter that is on has no
    // key.
    for (const THistorySwitch& item : EventSwitches)
        filters.*item.Field = store.ReadBool(item.Key, true);
    filters.OnlyUndesirableSoftware =
        store.ReadBool("OnlyUndesirableSoftware", defaults.OnlyUndesirableSoftware);
    std::vector<std::string> exceptions;
    store.ReadStrings("HWExceptions", exceptions);
    // Without this the default exceptions would stay in the list, and a name the administrator
    // removed would be back after each start.
    filters.HWExceptions.Clear();
    for (const std::string& name : exceptions)
        filters.HWExceptions.Add(name);
    // Unlike the filters, the tab keeps its present value when the key is missing.
    tabIndex = store.ReadInteger("TabIndex", tabIndex);
}

void SaveBadSoftwareSection(TMyIniFile& store, const TNameList& badSoftware) {
    // Section and key share one name, so loading uses BadSoftwareName both to select the section
    // and to read the list.
    store.NewSection(BadSoftwareName);
    store.WriteStrings(BadSoftwareName, badSoftware.All());
}

void LoadBadSoftwareSection(TMyIniFile& store, TNameList& badSoftware) {
    if (!store.SelectSection(BadSoftwareName))
        return;
    std::vector<std::string> lines;
    store.ReadStrings(BadSoftwareName, lines);
    badSoftware.Clear();
    for (const std::string& line : lines)
        badSoftware.Add(line);
}

} // namespace quillery
