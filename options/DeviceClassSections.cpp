/*
 * Saves and loads three sections that each keep one flag of the device class table, two of them
 * beside switches of their own. A save starts its section before it writes, and a load leaves the
 * settings alone when the section is missing. Class identifiers and switch names are keys of the
 * same section, so a class must not be registered under a name such as "UserName" or
 * "UndesirableSWOnly".
 */
#include "options/DeviceClassSections.h"

#include "database/store/MyIniFile.h"
#include "engine/CollectSettings.h"
#include "options/ClassFlags.h"

#include <string_view>

namespace quillery {

namespace {

// One row drives both directions: Key names the entry, Field reaches the setting through a member
// pointer, and Default is both the value left out on saving and the one a missing key gives.
struct TCollectSwitch {
    std::string_view Key;
    bool TCollectSettings::*Field;
    bool Default;
};

// Waiting for a logged-on user and the "Root" devices are the agent's command-line choices
// only.
constexpr TCollectSwitch CollectSwitches[] = {
    {"UserName", &TCollectSettings::UserName, true},
    {"WindowsVersion", &TCollectSettings::WindowsVersion, true},
    {"IPAddresses", &TCollectSettings::IPAddresses, true},
    {"MACAddresses", &TCollectSettings::MACAddresses, true},
    {"LocalDiskDrives", &TCollectSettings::LocalDiskDrives, true},
    {"Software", &TCollectSettings::Software, true},
    {"ScanDesktop", &TCollectSettings::ScanDesktop, false},
    {"ScanStartMenu", &TCollectSettings::ScanStartMenu, false},
    {"HDSerials", &TCollectSettings::HDSerials, true},
    {"DisplaySettings", &TCollectSettings::DisplaySettings, true},
    {"VideoMemory", &TCollectSettings::VideoMemory, true},
    {"HDWithoutSerials", &TCollectSettings::HDWithoutSerials, true},
};

} // namespace

void SaveFiltersSection(TMyIniFile& store, const TCollectSettings& settings,
                        const TDeviceClassTable& classes) {
    store.NewSection("Filters");
    // With the defaults in the table, ScanDesktop appears in the file only when true and Software
    // only when false.
    for (const TCollectSwitch& item : CollectSwitches)
        store.WriteBoolIfChanged(item.Key, settings.*item.Field, item.Default);
    SaveClassFlags(store, classes, &TDeviceClass::Enabled);
}

void LoadFiltersSection(TMyIniFile& store, TCollectSettings& settings, TDeviceClassTable& classes) {
    if (!store.SelectSection("Filters"))
        return;
    for (const TCollectSwitch& item : CollectSwitches)
        settings.*item.Field = store.ReadBool(item.Key, item.Default);
    LoadClassFlags(store, classes, &TDeviceClass::Enabled);
}

void SaveExpandSection(TMyIniFile& store, const TDeviceClassTable& classes) {
    store.NewSection("Expand");
    SaveClassFlags(store, classes, &TDeviceClass::Expanded);
}

void LoadExpandSection(TMyIniFile& store, TDeviceClassTable& classes) {
    if (store.SelectSection("Expand"))
        LoadClassFlags(store, classes, &TDeviceClass::Expanded);
}

void SaveComputerReportSection(TMyIniFile& store, bool undesirableSWOnly,
                               const TDeviceClassTable& classes) {
    store.NewSection("ComputerReport");
    store.WriteBoolIfChanged("UndesirableSWOnly", undesirableSWOnly, false);
    SaveClassFlags(store, classes, &TDeviceClass::InComputerReport);
}

void LoadComputerReportSection(TMyIniFile& store, bool& undesirableSWOnly,
                               TDeviceClassTable& classes) {
    if (!store.SelectSection("ComputerReport"))
        return;
    // A missing key gives false whatever the variable held, because false is the value the save
    // leaves out.
    undesirableSWOnly = store.ReadBool("UndesirableSWOnly", false);
    LoadClassFlags(store, classes, &TDeviceClass::InComputerReport);
}

} // namespace quillery
