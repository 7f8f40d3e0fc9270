#include "options/InventoryConfig.h"

#include "admin/core/HostNames.h"
#include "admin/core/Trace.h"
#include "database/DepartmentStorage.h"
#include "database/Departments.h"
#include "database/EMailConfig.h"
#include "database/HistoryMail.h"
#include "database/HistorySettings.h"
#include "database/ICPDefinitions.h"
#include "database/ICPPropertyDefinitions.h"
#include "database/ICPStorage.h"
#include "database/MyIniFile.h"
#include "engine/CollectSettings.h"
#include "engine/DeviceClasses.h"
#include "options/ConfigSection.h"
#include "options/DeviceClassSections.h"
#include "options/HistorySections.h"
#include "options/InventoryOptions.h"
#include "options/OptionSections.h"
#include "options/SearchCfg.h"

namespace quillery::InventoryConfig {

namespace {

constexpr std::string_view ConfigFileName = "Inventory.ini";

void ResetCollectFilters(TCollectSettings& settings) {
    const TCollectSettings defaults;
    settings.UserName = defaults.UserName;
    settings.WindowsVersion = defaults.WindowsVersion;
    settings.IPAddresses = defaults.IPAddresses;
    settings.MACAddresses = defaults.MACAddresses;
    settings.LocalDiskDrives = defaults.LocalDiskDrives;
    settings.Software = defaults.Software;
    settings.ScanStartMenu = defaults.ScanStartMenu;
    settings.ScanDesktop = defaults.ScanDesktop;
    settings.HDSerials = defaults.HDSerials;
    settings.DisplaySettings = defaults.DisplaySettings;
    settings.VideoMemory = defaults.VideoMemory;
    settings.HDWithoutSerials = defaults.HDWithoutSerials;
}

void ResetClassFlags(TDeviceClassTable& classes) {
    for (TDeviceClass& entry : classes) {
        entry.Enabled = true;
        entry.Expanded = true;
        entry.InHistory = true;
        entry.InComputerReport = true;
    }
}

// Every setting the file holds back at its default; the mail sender stays installed. Records
// keep their property values untouched until definitions are loaded again.
void ResetSettings() {
    InventoryOptions() = TInventoryOptions();
    TNotificationSettings& notification = NotificationSettings();
    notification.Accept = TNotificationSettings().Accept;
    notification.SendEMail = TNotificationSettings().SendEMail;
    notification.Emails.clear();
    HistorySettings() = THistorySettings();
    EMailCfg() = TEMailCfg();
    ResetCollectFilters(CollectSettings());
    ResetClassFlags(DeviceClassTable());
    ComputerEditors().Clear();
    UserEditors().Clear();
    Journals().Clear();
    SetICPDefinitions(nullptr);
    Departments().Clear();
    SearchCfg() = TSearchCfg();
}

} // namespace

void LoadSettings(TMyIniFile& store, std::string_view localHostName) {
    TInventoryOptions& options = InventoryOptions();
    THistorySettings& history = HistorySettings();
    LoadConfigSection(store, options.Config, history, NotificationSettings(), localHostName);
    LoadEMailCfg(store);
    LoadOptionSections(store, options);
    LoadFiltersSection(store, CollectSettings(), DeviceClassTable());
    LoadExpandSection(store, DeviceClassTable());
    LoadHistoryFiltersSection(store, history.Filters, DeviceClassTable(),
                              options.HistoryFiltersTabIndex);
    LoadComputerReportSection(store, options.UndesirableSWOnly, DeviceClassTable());
    LoadICPDefinitions(store);
    LoadDepartments(store, Departments());
    LoadBadSoftwareSection(store, history.BadSoftware);
    LoadSearchCfg(store, SearchCfg());
}

void WriteSettings(TMyIniFile& store) {
    const TInventoryOptions& options = InventoryOptions();
    const THistorySettings& history = HistorySettings();
    SaveConfigSection(store, options.Config, history, NotificationSettings());
    SaveEMailCfg(store);
    SaveOptionSections(store, options);
    SaveFiltersSection(store, CollectSettings(), DeviceClassTable());
    SaveExpandSection(store, DeviceClassTable());
    SaveHistoryFiltersSection(store, history.Filters, DeviceClassTable(),
                              options.HistoryFiltersTabIndex);
    SaveComputerReportSection(store, options.UndesirableSWOnly, DeviceClassTable());
    SaveICPDefinitions(store);
    SaveDepartments(store, Departments());
    SaveBadSoftwareSection(store, history.BadSoftware);
    SaveSearchCfg(store, SearchCfg());
}

void Init() {
    Trace("ICU.IInit");
    ResetSettings();
    TMyIniFile store(ConfigFileName);
    store.Load();
    LoadSettings(store, HostNames().LocalHostName());
}

void SaveInventoryConfig() {
    Trace("ICU.SICSaveInventoryConfig");
    TMyIniFile store(ConfigFileName);
    WriteSettings(store);
    store.Save(false, TFileAccess::OwnerOnly);
}

void Destroy() {
    Trace("ICU.DDestroy");
    ResetSettings();
}

} // namespace quillery::InventoryConfig
