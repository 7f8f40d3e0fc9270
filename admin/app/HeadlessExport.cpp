#include "admin/app/HeadlessExport.h"

#include "admin/app/AdminSession.h"
#include "admin/core/SqlFileExport.h"
#include "database/records/InventoryDatas.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "reports/database/DatabaseExport.h"
#include "reports/text/TabFilesExport.h"
#include "reports/text/TextFileExport.h"
#include "reports/web/WebSiteExport.h"
#include "util/StringUtils.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillery {

namespace {

bool ExportToConfiguredDatabase(const std::string& connectionString) {
    // Nothing to show and nothing to stop: the run goes through to its end.
    TUnattendedProgress progress;
    return ExportToDatabase(connectionString, progress) == TDatabaseExportResult::Exported;
}

struct THeadlessExport {
    std::string_view Kind;
    // What the argument after the switch names, for the messages; empty for the connection
    // string, which may be left out.
    std::string_view Target;
    std::string_view Missing;
    std::function<bool(const std::string&)> Run;
};

const THeadlessExport Exports[] = {
    {"sql", "FILE", "file", ExportSqlScriptFile},
    {"text", "FILE", "file", ExportTextFile},
    {"tab", "FOLDER", "folder",
     [](const std::string& folder) { return ExportTabFiles(folder, [] { return true; }); }},
    {"web", "FOLDER", "folder",
     [](const std::string& folder) { return ExportToWebSite(folder, true, nullptr); }},
    {"db", "", "", ExportToConfiguredDatabase},
};

void PrintLine(std::ostream& out, const std::string& text) {
    out << ReplaceAll(text, "\r\n", "\n") << '\n';
    out.flush();
}

} // namespace

int RunHeadlessExport(const TLaunchSwitches& switches, Machine& machine, std::ostream& out,
                      std::ostream& log) {
    Trace("HE.RunHeadlessExport");
    const THeadlessExport* chosen = nullptr;
    for (const THeadlessExport& candidate : Exports)
        if (SameText(candidate.Kind, switches.ExportKind))
            chosen = &candidate;
    if (!chosen) {
        PrintLine(log, "Quillbox /export: knows sql FILE, text FILE, tab FOLDER, web FOLDER and "
                       "db [CONNECTION], not \"" +
                           switches.ExportKind + "\".");
        return 1;
    }
    if (switches.ExportTarget.empty() && !chosen->Target.empty()) {
        PrintLine(log, "Quillbox /export:" + std::string(chosen->Kind) + " " +
                           std::string(chosen->Target) + " needs the " +
                           std::string(chosen->Missing) + " to write to.");
        return 1;
    }
    if (const Result<void> started = StartAdminSession(machine); !started) {
        UserInteraction().ShowErrorBox(started.Error().Text);
        return 1;
    }
    std::string target = switches.ExportTarget;
    if (chosen->Target.empty()) {
        if (target.empty())
            target = InventoryOptions().Export.ConnectionString;
        if (target.empty()) {
            PrintLine(log, "Quillbox /export:db has no connection string: give one or "
                           "configure the database export.");
            return 1;
        }
    } else {
        // A file or folder named on the command line is where the caller stands.
        target = std::filesystem::absolute(target).lexically_normal().string();
    }
    // The records are only read (each export loads them); without the folder's lock nothing
    // is saved there.
    InventoryDatas().SetReadOnly(true);
    const bool exported = chosen->Run(target);
    InventoryDatas().Clear();
    InventoryDatas().SetReadOnly(false);
    if (!exported)
        return 1;
    // A connection string may hold a password: it is never printed.
    PrintLine(out, MessageText("ExportSuccessfully") +
                       (chosen->Target.empty() ? std::string() : ": " + target));
    return 0;
}

} // namespace quillery
