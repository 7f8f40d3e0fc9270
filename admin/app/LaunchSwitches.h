// What Quillbox's command line asks for: the switch that chooses how the program runs, and the
// options that go with it.
#pragma once

#include <string>
#include <vector>

namespace quillery {

enum class TLaunchMode {
    Desktop,         // no switch: the administrator's window
    CreateSetup,     // "/createsetup" alone: write the setup package
    UpdateLanguages, // "/updatelng" alone: bring the language files up to date
    Service,         // "asservice" or "/asservice": run headless as the service
    Install,         // "INSTALL": register the service with the service manager
    Uninstall,       // "UNINSTALL": remove the service
    List,            // "/list": print the stored records
    Import,          // "/import:<folder>" without the service: import the folder's reports
    Report,          // "/report:<name> <output>": write one report and end
    Export,          // "/export:<kind> <target>": run one export and end
};

struct TLaunchSwitches {
    TLaunchMode Mode = TLaunchMode::Desktop;
    // "-show": show the window at start even when it would start minimised.
    bool Show = false;
    // "/import:<folder>"; with the service the import runs once it has started.
    bool HasImport = false;
    std::string ImportFolder;
    // "/report:<name>" and the argument after it, the file the report is written to (empty
    // when missing).
    std::string ReportName;
    std::string ReportOutput;
    // "/export:<kind>" ("sql", "text", "tab", "web", "db") and the argument after it: the file,
    // folder or connection string (empty when missing).
    std::string ExportKind;
    std::string ExportTarget;
};

// Switch names compare ignoring case; "-" and "/" both introduce a switch, and the service
// switches are also taken without either.
TLaunchSwitches ParseLaunchSwitches(const std::vector<std::string>& arguments);

} // namespace quillery
