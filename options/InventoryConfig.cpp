/*
 * Loads the settings from the configuration file, writes them back whole and returns them to their
 * defaults. The settings live in shared objects reached through functions such as
 * InventoryOptions(); Init resets them before loading, because loaders keep the present value
 * where a section is missing. UnknownText carries the text of an unrecognised file from Init to
 * the first save, which puts it in a backup before the file is overwritten. ResetSettings,
 * LoadSettings and WriteSettings cover the same settings, so a new one has to be added to all
 * three.
 */
#include "options/InventoryConfig.h"

#include "database/departments/DepartmentStorage.h"
#include "database/departments/Departments.h"
#include "database/history/HistoryMail.h"
#include "database/history/HistorySettings.h"
#include "database/mail/EMailConfig.h"
#include "database/properties/ICPDefinitions.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/properties/ICPStorage.h"
#include "database/store/MyIniFile.h"
#include "engine/CollectSettings.h"
#include "engine/DeviceClasses.h"
#include "options/ConfigSection.h"
#include "options/DeviceClassSections.h"
#include "options/HistorySections.h"
#include "options/InventoryOptions.h"
#include "options/OptionSections.h"
#include "options/SearchCfg.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace quillery::InventoryConfig {

namespace {

constexpr std::string_view ConfigFileName = "Inventory.ini";
constexpr std::string_view BackupFileName = "Inventory.ini.bak";

// The sections of the file, one numbered section standing for each numbered kind.
constexpr std::string_view KnownSections[] = {
    "Config",        "EMail",     "System",         "Export",
    "Window",        "Scheduler", "ExportToSQL",    "CollectionControl",
    "Filters",       "Expand",    "HistoryFilters", "ComputerReport",
    "ICPComputers0", "ICPUsers0", "ICPJournal0",    "Department0",
    "BadSoftware",   "Search"};

// The text of a file that was read but held none of the program's sections: the administrator
// may have written it by hand, or it belongs to something else. It is kept as the backup before
// the file is first rewritten.
std::optional<std::string> UnknownText;

// Copies the stored switches one by one, because assigning a whole new object would also undo the
// settings that come only from the agent's command line. A switch added to the table in
// DeviceClassSections.cpp needs a line here as well.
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

// True is also what LoadClassFlags gives for a missing key. The table entries themselves stay,
// since the classes are registered before Init runs.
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
    // Reset member by member, as assigning a new object would replace the installed sender. Emails
    // is left empty here; on a first start LoadConfigSection fills it.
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

// Stops at the first section found and leaves it selected, so whatever reads next has to select
// its own, as LoadConfigSection does.
bool HoldsAKnownSection(TMyIniFile& store) {
    return std::any_of(std::begin(KnownSections), std::end(KnownSections),
                       [&store](std::string_view name) { return store.SelectSection(name); });
}

} // namespace

// The history settings arrive in three steps: limits from "Config", filters from "HistoryFilters"
// and the software list from "BadSoftware".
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

Result<void> Init(std::string_view localHostName) {
    Trace("ICU.IInit");
    ResetSettings();
    UnknownText.reset();
    TMyIniFile store(ConfigFileName);
    std::error_code error;
    if (std::filesystem::exists(store.FileName(), error)) {
        // Returns before LoadSettings, so the settings are at their defaults at this point; a
        // caller that saved now would lose the file's contents.
        if (!store.Load())
            return TError{0, "Unable to read the configuration file " + store.FileName() +
                                 "; it is left as it is."};
        TMyFile file;
        // An empty file leaves UnknownText unset, so it gets no backup.
        if (!HoldsAKnownSection(store) && file.Open(store.FileName(), FileRead))
            if (std::string text = file.ReadAll(); !text.empty())
                UnknownText = std::move(text);
    }
    // With no file the store is empty and "Config" is missing, which is what makes
    // LoadConfigSection treat this as a first start.
    LoadSettings(store, localHostName);
    return {};
}

bool SaveInventoryConfig(std::vector<std::string>* unsaved) {
    Trace("ICU.SICSaveInventoryConfig");
    // Returns false whichever way it reports, so the exits below can report and return in one
    // expression.
    const auto failed = [unsaved](const std::string& fileName) {
        if (unsaved)
            unsaved->push_back(fileName);
        else
            UserInteraction().ShowErrorBox("Unable to write file\r\n" + fileName);
        return false;
    };
    // Starts empty and is not loaded from the file, so sections and keys that the program does not
    // write are gone after the save.
    TMyIniFile store(ConfigFileName);
    // The backup comes first: if it fails, the function returns with the old file untouched, and
    // UnknownText stays set so that the next save tries again.
    if (UnknownText) {
        const TMyIniFile backup(BackupFileName);
        if (SaveFileSafely(backup.FileName(), *UnknownText, TFileAccess::OwnerOnly) !=
            TSaveResult::Saved)
            return failed(backup.FileName());
        UnknownText.reset();
    }
    WriteSettings(store);
    return store.Save(false, TFileAccess::OwnerOnly) || failed(store.FileName());
}

// Writes nothing to the file. A save after this would store the defaults, so the last
// SaveInventoryConfig has to come first.
void Destroy() {
    Trace("ICU.DDestroy");
    ResetSettings();
}

} // namespace quillery::InventoryConfig
