// The administrator program's own settings in "Inventory.ini", one process-wide record. The
// settings that other parts act on live with them: the history limits and filters
// (HistorySettings), notifications (NotificationSettings), e-mail (EMailCfg), the collection
// switches (CollectSettings) and the per-class flags (the device class table).
#pragma once

#include "options/FormPlacement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

// Section "Config", apart from the keys kept by the history and the notifications.
struct TConfigOptions {
    // Menu entry of the options dialog shown last, 0 to 15.
    std::int32_t LastInvPage = 0;
    std::string Language;
    // Where the agent sends its reports: the "-s:" argument of the collection command.
    std::vector<std::string> Addresses;
    // Kept and written back unchanged; nothing uses it.
    std::int32_t TimeOut = -1;
    // TCP port of the receiving server.
    std::int32_t Port = 9997;
    // The receiving server's limits: seconds a connection may send nothing, connections
    // served at once, the largest report in bytes, seconds from accepting a connection to its
    // end, bytes held by all connections being read, sections and keys of one report, and the
    // computers on record beyond which a new one is refused.
    std::int32_t IdleTimeout = 60;
    std::int32_t MaxConnections = 512;
    std::int64_t MaxReportSize = 8388608;
    std::int32_t ReportTimeout = 120;
    std::int64_t MaxPendingBytes = 268435456;
    std::int32_t MaxReportEntries = 200000;
    std::int32_t MaxRecords = 100000;
    // Additional properties are shown editable.
    bool EditMode = true;
    bool OpenInWord = false;
    std::string PathToCollectExe = "Zevezez.exe";
    // The global key that brings up the main window, in the platform's shortcut notation.
    std::string HotKey = "Ctrl+Alt+I";
};

// Section "System": start-up and main-window behaviour.
struct TSystemOptions {
    bool LaunchOnStartup = false;
    bool AllowOnlyOneCopy = false;
    bool LaunchAsMinimized = false;
    bool ShowTrayIcon = true;
    bool MinimizeInTray = true;
    bool MinimizeByESC = true;
    bool MinimizeOnClose = false;
    bool CheckNewVersion = false;
};

// Section "Export". The drive paths are kept as written; the program's path resolution takes
// them into the user's home folder where there are no drives.
struct TExportOptions {
    std::string TXTFile = "C:\\Export.txt";
    std::string Folder = "C:\\Export";
    std::string WebFolder = "C:\\Export";
    std::string ConnectionString;
    // Seconds the database export waits for the login and for each statement; without them a
    // server that accepts and never answers, or a lock held by another session, froze it.
    std::int32_t LoginTimeout = 30;
    std::int32_t QueryTimeout = 60;
};

// Section "Window": the main window's placement, splitters and pages.
struct TMainWindowState {
    TFormPlacement Placement;
    std::int32_t SplitterPos = -1;
    std::int32_t ICPSplitterPos = -1;
    std::int32_t TabIndex = 0;
    std::int32_t ICPTabIndex = 0;
};

// Section "Scheduler".
struct TSchedulerOptions {
    // Daily database export.
    bool bADODatabase = false;
    // The web-site export after every processed report.
    bool bWebSite = false;
    // Day of the last database export, YYYY-MM-DD.
    std::string LastDate;
};

// Section "ExportToSQL".
struct TExportToSQLOptions {
    std::string FileName = "C:\\Export.sql";
    std::int32_t DateTimeFormat = 0;
    std::string CustomDateTimeFormat = "'yyyy-mm-dd hh:mm:ss'";
    std::int32_t CommandsSeparator = 0;
    std::string CustomCommandsSeparator = "/";
};

struct TInventoryOptions {
    TConfigOptions Config;
    TSystemOptions System;
    TExportOptions Export;
    TMainWindowState Window;
    TSchedulerOptions Scheduler;
    TExportToSQLOptions ExportToSQL;
    // Section "CollectionControl": the age limit in days.
    std::int32_t OlderThanDays = 7;
    // Section "HistoryFilters": the tab last shown on the history-filters page.
    std::int32_t HistoryFiltersTabIndex = 0;
    // Section "ComputerReport": list only undesirable software.
    bool UndesirableSWOnly = false;
};

// The process-wide record.
TInventoryOptions& InventoryOptions();

} // namespace quillery
