/*
 * Copies six groups of option fields to and from a settings store, mostly through one save helper
 * and one load helper per group. Saving starts a section and then writes its keys; loading selects
 * the section first and skips the group when it is absent. The store carries the current section
 * from call to call, so the section call has to come before the reads or writes that belong to it.
 * The System switches and the Export strings go through key tables shared by both directions,
 * which keeps the key spelling the same in each.
 */
#include "options/OptionSections.h"

#include "database/store/MyIniFile.h"
#include "options/InventoryOptions.h"

#include <string_view>

namespace quillery {

namespace {

// Ties a key to a field through a pointer to member, so one loop can serve all the switches. The
// key is only a view, so its text must outlive the table, as a string literal does.
struct TSystemSwitch {
    std::string_view Key;
    bool TSystemOptions::*Field;
};

// A switch left out of this table would be neither saved nor loaded. The order here is the order
// in which the keys are written.
constexpr TSystemSwitch SystemSwitches[] = {
    {"LaunchOnStartup", &TSystemOptions::LaunchOnStartup},
    {"AllowOnlyOneCopy", &TSystemOptions::AllowOnlyOneCopy},
    {"LaunchAsMinimized", &TSystemOptions::LaunchAsMinimized},
    {"ShowTrayIcon", &TSystemOptions::ShowTrayIcon},
    {"MinimizeInTray", &TSystemOptions::MinimizeInTray},
    {"MinimizeByESC", &TSystemOptions::MinimizeByESC},
    {"MinimizeOnClose", &TSystemOptions::MinimizeOnClose},
    {"CheckNewVersion", &TSystemOptions::CheckNewVersion},
};

// The same pairing for the string fields; the two time-outs are integers and are therefore written
// and read outside the loop.
struct TExportPath {
    std::string_view Key;
    std::string TExportOptions::*Field;
};

constexpr TExportPath ExportPaths[] = {
    {"TXTFile", &TExportOptions::TXTFile},
    {"Folder", &TExportOptions::Folder},
    {"WebFolder", &TExportOptions::WebFolder},
    {"ConnectionString", &TExportOptions::ConnectionString},
};

void SaveSystem(TMyIniFile& store, const TSystemOptions& system) {
    store.NewSection("System");
    for (const TSystemSwitch& item : SystemSwitches)
        store.WriteBool(item.Key, system.*item.Field);
}

void LoadSystem(TMyIniFile& store, TSystemOptions& system) {
    if (!store.SelectSection("System"))
        return;
    // The field's present value is the fallback, so a missing key keeps it: MinimizeByESC starts
    // as true and stays true when the section lacks that key.
    for (const TSystemSwitch& item : SystemSwitches)
        system.*item.Field = store.ReadBool(item.Key, system.*item.Field);
}

void SaveExport(TMyIniFile& store, const TExportOptions& paths) {
    store.NewSection("Export");
    for (const TExportPath& item : ExportPaths)
        store.WriteString(item.Key, paths.*item.Field);
    store.WriteInteger("LoginTimeout", paths.LoginTimeout);
    store.WriteInteger("QueryTimeout", paths.QueryTimeout);
}

void LoadExport(TMyIniFile& store, TExportOptions& paths) {
    if (!store.SelectSection("Export"))
        return;
    for (const TExportPath& item : ExportPaths)
        paths.*item.Field = store.ReadString(item.Key, paths.*item.Field);
    paths.LoginTimeout = store.ReadInteger("LoginTimeout", paths.LoginTimeout);
    paths.QueryTimeout = store.ReadInteger("QueryTimeout", paths.QueryTimeout);
}

void SaveWindow(TMyIniFile& store, const TMainWindowState& window) {
    // Without a valid placement the splitter positions and tab indexes are not written either,
    // since they share the section.
    if (!window.Placement.IsPlacementValid())
        return;
    store.NewSection("Window");
    // The placement receives only the store, so its section must already be open here.
    window.Placement.SavePlacement(store);
    store.WriteInteger("SplitterPos", window.SplitterPos);
    store.WriteInteger("ICPSplitterPos", window.ICPSplitterPos);
    store.WriteInteger("TabIndex", window.TabIndex);
    store.WriteInteger("ICPTabIndex", window.ICPTabIndex);
}

void LoadWindow(TMyIniFile& store, TMainWindowState& window) {
    if (!store.SelectSection("Window"))
        return;
    window.Placement.LoadPlacement(store);
    window.SplitterPos = store.ReadInteger("SplitterPos", window.SplitterPos);
    window.ICPSplitterPos = store.ReadInteger("ICPSplitterPos", window.ICPSplitterPos);
    window.TabIndex = store.ReadInteger("TabIndex", window.TabIndex);
    window.ICPTabIndex = store.ReadInteger("ICPTabIndex", window.ICPTabIndex);
}

void SaveScheduler(TMyIniFile& store, const TSchedulerOptions& scheduler) {
    store.NewSection("Scheduler");
    // A value equal to the default given as the last argument is left out, so these literals must
    // match the fallbacks in LoadScheduler.
    store.WriteBoolIfChanged("bADODatabase", scheduler.bADODatabase, false);
    store.WriteBoolIfChanged("bWebSite", scheduler.bWebSite, false);
    store.WriteStringIfChanged("LastDate", scheduler.LastDate, "");
}

void LoadScheduler(TMyIniFile& store, TSchedulerOptions& scheduler) {
    if (!store.SelectSection("Scheduler"))
        return;
    // The fallbacks are the literal defaults, not the present values, because a missing key means
    // that the default was saved. Keeping the present value would leave bWebSite true in memory
    // although false had been saved.
    scheduler.bADODatabase = store.ReadBool("bADODatabase", false);
    scheduler.bWebSite = store.ReadBool("bWebSite", false);
    scheduler.LastDate = store.ReadString("LastDate", "");
}

void SaveExportToSQL(TMyIniFile& store, const TExportToSQLOptions& sql) {
    store.NewSection("ExportToSQL");
    store.WriteString("FileName", sql.FileName);
    store.WriteInteger("DateTimeFormat", sql.DateTimeFormat);
    store.WriteString("CustomDateTimeFormat", sql.CustomDateTimeFormat);
    store.WriteInteger("CommandsSeparator", sql.CommandsSeparator);
    store.WriteString("CustomCommandsSeparator", sql.CustomCommandsSeparator);
}

void LoadExportToSQL(TMyIniFile& store, TExportToSQLOptions& sql) {
    if (!store.SelectSection("ExportToSQL"))
        return;
    // SaveExportToSQL writes these keys whatever their values are, so falling back to the present
    // value only matters for a section that lacks some of them.
    sql.FileName = store.ReadString("FileName", sql.FileName);
    sql.DateTimeFormat = store.ReadInteger("DateTimeFormat", sql.DateTimeFormat);
    sql.CustomDateTimeFormat = store.ReadString("CustomDateTimeFormat", sql.CustomDateTimeFormat);
    sql.CommandsSeparator = store.ReadInteger("CommandsSeparator", sql.CommandsSeparator);
    sql.CustomCommandsSeparator =
        store.ReadString("CustomCommandsSeparator", sql.CustomCommandsSeparator);
}

} // namespace

void SaveOptionSections(TMyIniFile& store, const TInventoryOptions& options) {
    SaveSystem(store, options.System);
    SaveExport(store, options.Export);
    SaveWindow(store, options.Window);
    SaveScheduler(store, options.Scheduler);
    SaveExportToSQL(store, options.ExportToSQL);
    // A section with a single key, written here without a helper of its own.
    store.NewSection("CollectionControl");
    store.WriteInteger("OlderThanDays", options.OlderThanDays);
}

// Each group selects its own section, so the order of these calls does not matter, and an absent
// section skips only its own group.
void LoadOptionSections(TMyIniFile& store, TInventoryOptions& options) {
    LoadSystem(store, options.System);
    LoadExport(store, options.Export);
    LoadWindow(store, options.Window);
    LoadScheduler(store, options.Scheduler);
    LoadExportToSQL(store, options.ExportToSQL);
    if (store.SelectSection("CollectionControl"))
        options.OlderThanDays = store.ReadInteger("OlderThanDays", options.OlderThanDays);
}

} // namespace quillery
