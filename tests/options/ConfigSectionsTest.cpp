/*
 * Checks how the section loaders treat keys and sections that are absent from the configuration
 * text. Each test parses a short text into an in-memory store, puts the settings at known values
 * and lets a loader work on them. A section that is present decides all of its settings, listed or
 * not, while an absent [Filters] section leaves them as they were.
 */
#include "database/store/MyIniFile.h"
#include "engine/CollectSettings.h"
#include "engine/DeviceClasses.h"
#include "options/DeviceClassSections.h"
#include "options/SearchCfg.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TMyIniFile StoreOf(const std::string& text) {
    TMyIniFile store;
    store.SetText(text);
    return store;
}

// Keys missing from a section take their written defaults, not whatever the values held.
TEST(ConfigSections, FiltersKeysMissingFromTheSectionTakeTheirDefaults) {
    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    // With every class disabled beforehand, an enabled one after the load can only have got there
    // through the default for a missing key.
    for (TDeviceClass& entry : classes)
        entry.Enabled = false;
    TCollectSettings settings;
    for (bool* flag :
         {&settings.UserName, &settings.WindowsVersion, &settings.IPAddresses,
          &settings.MACAddresses, &settings.LocalDiskDrives, &settings.Software,
          &settings.ScanDesktop, &settings.ScanStartMenu, &settings.HDSerials,
          &settings.DisplaySettings, &settings.VideoMemory, &settings.HDWithoutSerials})
        *flag = !*flag;

    // The key is written as "cdrom" but must reach the class identified as "CDROM", so keys are
    // matched without regard to case.
    TMyIniFile store = StoreOf("[Filters]\r\n ScanDesktop=1\r\n cdrom=0\r\n");
    LoadFiltersSection(store, settings, classes);

    TCollectSettings expected;
    expected.ScanDesktop = true;
    for (auto field : {&TCollectSettings::UserName, &TCollectSettings::WindowsVersion,
                       &TCollectSettings::IPAddresses, &TCollectSettings::MACAddresses,
                       &TCollectSettings::LocalDiskDrives, &TCollectSettings::Software,
                       &TCollectSettings::ScanDesktop, &TCollectSettings::ScanStartMenu,
                       &TCollectSettings::HDSerials, &TCollectSettings::DisplaySettings,
                       &TCollectSettings::VideoMemory, &TCollectSettings::HDWithoutSerials})
        EXPECT_EQ(settings.*field, expected.*field);
    for (const TDeviceClass& entry : classes)
        EXPECT_EQ(entry.Enabled, entry.Identifier != "CDROM") << entry.Identifier;
}

TEST(ConfigSections, WithoutTheSectionNothingChanges) {
    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    classes.Get("Net").Enabled = false;
    TCollectSettings settings;
    settings.Software = false;
    // The store has [Expand] but no [Filters]. The first load must therefore keep both false
    // values, while the second applies Net=0 and leaves the unlisted Mouse expanded.
    TMyIniFile store = StoreOf("[Expand]\r\n Net=0\r\n");
    LoadFiltersSection(store, settings, classes);
    EXPECT_FALSE(settings.Software);
    EXPECT_FALSE(classes.Get("Net").Enabled);
    LoadExpandSection(store, classes);
    EXPECT_FALSE(classes.Get("Net").Expanded);
    EXPECT_TRUE(classes.Get("Mouse").Expanded);
}

TEST(ConfigSections, SearchKeysMissingTakeTheirDefaults) {
    // Each member starts away from its default, so a missing key that left its member untouched
    // would make the comparison fail.
    TSearchCfg cfg{"old text", true, true, false, false, false, false, false, false, false};
    TMyIniFile store = StoreOf("[Search]\r\n ByHostName=0\r\n");
    LoadSearchCfg(store, cfg);
    TSearchCfg expected;
    expected.ByHostName = false;
    EXPECT_EQ(cfg, expected);

    TMyIniFile written;
    // Saving writes only what differs from the defaults, which here leaves a single key.
    SaveSearchCfg(written, expected);
    EXPECT_EQ(written.GetText(), "[Search]\r\n ByHostName=0\r\n");
}

} // namespace
} // namespace quillery
