/*
 * Runs the whole program from its command line to its exit code. RunQuillbox parses the switches,
 * checks for a display or a running copy where the mode needs it, installs the log as the user,
 * and creates the machine and the application object before it branches to the chosen mode. The
 * one-shot helpers start a session, do their single job and return 0 or 1. Import and service runs
 * go last, because they must hold the folder lock first.
 */
#include "admin/app/QuillboxMain.h"

#include "admin/app/AdminSession.h"
#include "admin/app/ApplicationObject.h"
#include "admin/app/DesktopRun.h"
#include "admin/app/FolderLock.h"
#include "admin/app/HeadlessExport.h"
#include "admin/app/JournalInteraction.h"
#include "admin/app/LaunchSwitches.h"
#include "admin/app/RecordList.h"
#include "admin/app/ServiceRun.h"
#include "admin/app/ServiceUnit.h"
#include "admin/app/SystemLocale.h"
#include "admin/core/FolderImport.h"
#include "admin/core/NamedReport.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "engine/MachineSelection.h"
#include "engine/files/MyFile.h"
#include "engine/platform/io/Paths.h"
#include "reports/templates/InventoryError.h"
#include "util/StringUtils.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace quillery {

namespace {

// Keeps the text's line breaks, unlike JournalLine, and only turns Windows line ends into plain
// ones.
void PrintLines(std::ostream& out, const std::string& text) {
    out << ReplaceAll(text, "\r\n", "\n") << '\n';
    out.flush();
}

int ListRecords(Machine& machine, std::ostream& out) {
    if (const Result<void> started = StartAdminSession(machine); !started) {
        UserInteraction().ShowErrorBox(started.Error().Text);
        return 1;
    }
    // Every line needs its record's user and update time. Without the folder's lock the list
    // changes nothing there.
    InventoryDatas().SetReadOnly(true);
    // Loading follows the read-only switch, so the records are never in memory here while they may
    // be written.
    LoadInventoryDatas();
    out << RecordListText(InventoryDatas());
    out.flush();
    // The records are cleared before read-only is lifted, so nothing loaded is left that could be
    // saved afterwards.
    InventoryDatas().Clear();
    InventoryDatas().SetReadOnly(false);
    return 0;
}

// Writes one report over the stored records into the output file; the records stay as they
// are, as with /list.
int WriteNamedReport(const TLaunchSwitches& switches, Machine& machine, std::ostream& log) {
    // Tested before the session starts, so a missing file name costs no loading.
    if (switches.ReportOutput.empty()) {
        PrintLines(log, "Quillbox /report:NAME OUTPUT needs the file to write the report to.");
        return 1;
    }
    if (const Result<void> started = StartAdminSession(machine); !started) {
        UserInteraction().ShowErrorBox(started.Error().Text);
        return 1;
    }
    InventoryDatas().SetReadOnly(true);
    LoadInventoryDatas();
    // The result holds the finished text, so the records can be cleared right after it, before the
    // outcome is looked at. Both the failing and the succeeding path then leave the collection
    // empty and writable.
    const Result<std::string> report = NamedReportText(switches.ReportName);
    InventoryDatas().Clear();
    InventoryDatas().SetReadOnly(false);
    if (!report) {
        PrintLines(log, report.Error().Text);
        return 1;
    }
    if (SaveFileSafely(switches.ReportOutput, report.Value()) != TSaveResult::Saved) {
        PrintLines(log, UnableToSaveText(switches.ReportOutput));
        return 1;
    }
    return 0;
}

int ImportOnce(const TLaunchSwitches& switches, Machine& machine, std::ostream& out) {
    if (const Result<void> started = StartAdminSession(machine); !started) {
        UserInteraction().ShowErrorBox(started.Error().Text);
        return 1;
    }
    const std::string names = ImportFolder(switches.ImportFolder);
    PrintLines(out, ImportResultMessage(names));
    // Stored in a variable before the test below, so the session is ended and saved even when
    // nothing was imported.
    const bool saved = EndAdminSession();
    // Exit code 0 needs both at least one imported host and a successful save; an import that took
    // no report returns 1 even if the save went well.
    return names.empty() || !saved ? 1 : 0;
}

// The called function fills in the message on success and on failure alike, so it is printed
// either way and only the exit code tells them apart.
int Registration(const TLaunchSwitches& switches, const std::string& executablePath,
                 std::ostream& out) {
    std::string message;
    const bool done = switches.Mode == TLaunchMode::Install
                          ? InstallService(executablePath, message)
                          : UninstallService(message);
    PrintLines(out, message);
    return done ? 0 : 1;
}

} // namespace

int RunQuillbox(int& argc, char** argv, std::ostream& out, std::ostream& log) {
    Trace("QM.RQRunQuillbox");
    // Skips the program name. The strings are copied before the application object is made from
    // argc and argv, as Qt may take its own options out of those.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const TLaunchSwitches switches = ParseLaunchSwitches(arguments);
    // These three modes need a display; the others can run on a machine without one.
    const bool withWindows = switches.Mode == TLaunchMode::Desktop ||
                             switches.Mode == TLaunchMode::CreateSetup ||
                             switches.Mode == TLaunchMode::UpdateLanguages;
    if (withWindows && !HasDisplay()) {
        PrintLines(log, "Quillbox: no display to show its window on (neither DISPLAY nor "
                        "WAYLAND_DISPLAY is set); run \"Quillbox /asservice\" to receive "
                        "reports without a window.");
        return 1;
    }
    // A copy already running for this folder is asked to show itself before anything starts.
    if (int exitCode = 0; switches.Mode == TLaunchMode::Desktop && CheckOnlyOneCopy(log, exitCode))
        return exitCode;
    // Without a window whatever the core asks of the user goes to the log; the desktop puts
    // its message boxes in place once it has them.
    TJournalInteraction journal(log);
    // Declared after the journal and therefore destroyed before it, so the installed interaction
    // never outlives the object it refers to.
    const TUserInteractionScope installed(journal);
    std::string error;
    const std::unique_ptr<Machine> machine = CreateMachine(error);
    if (!machine) {
        PrintLines(log, error);
        return 1;
    }
    // Declared after the machine, so it is destroyed first, while the machine it was created with
    // still exists.
    const std::unique_ptr<QCoreApplication> application =
        CreateApplication(argc, argv, withWindows, *machine, log);
    InstallSystemLocaleFormats();
    // Modes that need no stored records finish inside the switch. The others are named and break
    // out to the tests below, so a new mode has to be given a place in both.
    switch (switches.Mode) {
    case TLaunchMode::CreateSetup:
        PrintLines(out, "Writing the setup package is not available yet.");
        return 0;
    case TLaunchMode::UpdateLanguages:
        PrintLines(out, "Updating the language files is not available yet.");
        return 0;
    case TLaunchMode::Install:
    case TLaunchMode::Uninstall:
        // The path comes from Qt and is valid only once the application object exists.
        return Registration(switches, QCoreApplication::applicationFilePath().toStdString(), out);
    case TLaunchMode::Desktop:
    case TLaunchMode::Service:
    case TLaunchMode::List:
    case TLaunchMode::Import:
    case TLaunchMode::Report:
    case TLaunchMode::Export:
        break;
    }
    if (switches.Mode == TLaunchMode::List)
        return ListRecords(*machine, out);
    if (switches.Mode == TLaunchMode::Report)
        return WriteNamedReport(switches, *machine, log);
    if (switches.Mode == TLaunchMode::Export)
        return RunHeadlessExport(switches, *machine, out, log);
    if (switches.Mode == TLaunchMode::Desktop)
        return RunDesktop(switches, *machine, log);
    // Whatever may write the records holds the program folder until it ends; /list only reads.
    TFolderLock lock(ProgramFolder());
    // The lock object is a local of this function, so it lives until ImportOnce or RunService
    // below has returned.
    if (const Result<void> taken = lock.Acquire(); !taken) {
        journal.ShowErrorBox(taken.Error().Text);
        return 1;
    }
    // Comes after the lock, so that no other process holding it can be at work while files are
    // removed.
    RemoveLeftoverFiles();
    if (switches.Mode == TLaunchMode::Import)
        return ImportOnce(switches, *machine, out);
    // Service is the one mode left here; each of the others has returned above.
    return RunService(switches, *machine, log);
}

} // namespace quillery
