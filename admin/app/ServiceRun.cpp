/*
 * Runs the service from start to shutdown on the Qt event loop. Mail, the report server, the web
 * site updater and the scheduled export are set up first; then reports, import steps and stop
 * requests share the one loop, so long work has to be cut into steps that let the others in. A
 * stop request ends the loop, and the code after it closes down in a fixed order and reports
 * whether everything was saved.
 */
#include "admin/app/ServiceRun.h"

#include "admin/app/AdminSession.h"
#include "admin/app/JournalInteraction.h"
#include "admin/app/NotificationMail.h"
#include "admin/app/ServiceUnit.h"
#include "admin/core/EventPoll.h"
#include "admin/core/FolderImport.h"
#include "admin/core/ScheduledExport.h"
#include "admin/server/InventoryAccessServer.h"
#include "engine/platform/io/StopSignals.h"
#include "options/InventoryOptions.h"
#include "reports/web/WebSiteUpdater.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace quillery {

namespace {

void LogLine(std::ostream& log, const std::string& text) {
    log << ServiceName << ": " << JournalLine(text) << '\n';
    log.flush();
}

} // namespace

int RunService(const TLaunchSwitches& switches, Machine& machine, std::ostream& log) {
    Trace("SR.RSRunService");
    const auto logLine = [&log](const std::string& text) { LogLine(log, text); };
    // Opened before the session, so that a process unable to watch for stop requests ends with
    // nothing begun.
    const Result<int> stopSignals = OpenStopSignalDescriptor();
    if (!stopSignals) {
        LogLine(log, "Unable to watch for stop requests.");
        return 1;
    }
    const int stopDescriptor = stopSignals.Value();

    if (const Result<void> started = StartAdminSession(machine); !started) {
        UserInteraction().ShowErrorBox(started.Error().Text);
        return 1;
    }
    // A notification that fails is told on the log.
    const std::unique_ptr<TMailSender> mail = MakeMailSender(logLine);
    const TMailSenderInstallation mailInstalled(*mail);
    TInventoryAccessServer server;
    // The handlers are set before UpdateInventoryAccess, so a failure to start listening there
    // already reaches the log.
    server.SetStartFailureHandler(logLine);
    server.SetLogHandler(logLine);
    // With the option on, every processed report keeps the web site current.
    TWebSiteAutoUpdater webSite(logLine);
    const TWebSiteUpdaterScope webSiteInstalled(webSite);
    UpdateInventoryAccess(server);
    if (server.IsListening())
        LogLine(log, "Receiving reports on port " + std::to_string(server.Port()) + ".");
    QSocketNotifier stopRequests(stopDescriptor, QSocketNotifier::Read);
    bool stopping = false;
    QObject::connect(&stopRequests, &QSocketNotifier::activated, [&] {
        DrainStopSignals(stopDescriptor);
        // quit only ends the event loop once control is back in it. The flag is what a running
        // export sees, so both are needed.
        stopping = true;
        stopRequests.setEnabled(false);
        QCoreApplication::quit();
    });
    // The scheduler's daily database export: reports and stop requests are taken in between its
    // steps, and a stop request ends it.
    const TScheduledExportInstallation scheduledExport([&] {
        TEventPoll poll;
        RunUnattendedDatabaseExport(
            [&] {
                // Events are processed only when the poll says it is due, but the flag is returned
                // on every call, so a stop seen in one step also ends the export at the next.
                if (poll.Due())
                    QCoreApplication::processEvents();
                return stopping;
            },
            logLine);
    });
    LogLine(log, std::string(ServiceDisplayName) + " service started.");
    // The import goes a file at a time, posted to the event loop, so that reports keep arriving
    // and a stop request ends it between two files.
    std::unique_ptr<TFolderImport> import;
    // A named std::function, because the step has to post itself again. It refers to the local
    // variables here, which stay alive while the event loop runs.
    std::function<void()> importStep = [&] {
        // Done is tested before importing, so the result is logged one pass after the last file:
        // two files take three passes, and an empty folder takes one.
        if (import->Done()) {
            LogLine(log, ImportResultMessage(import->HostNames()));
            import.reset();
            return;
        }
        import->ImportNext();
        QTimer::singleShot(0, &stopRequests, importStep);
    };
    if (switches.HasImport) {
        import = std::make_unique<TFolderImport>(switches.ImportFolder,
                                                 InventoryOptions().Config.MaxReportSize, logLine);
        QTimer::singleShot(0, &stopRequests, importStep);
    }
    QCoreApplication::exec();
    // The pointer is reset only by the pass that found the import done, so one still set here
    // means the loop ended first.
    if (import)
        LogLine(log, "Import stopped before its end; reports taken: " +
                         (import->HostNames().empty() ? std::string("none") : import->HostNames()) +
                         ".");

    // Receiving stops before the session saves, so no report comes in after the records were
    // written. The mail sender is shut down after that.
    server.Stop();
    const bool saved = EndAdminSession();
    mail->ShutDown();
    LogLine(log, saved ? "Service stopped; records and configuration saved."
                       : "Service stopped; not everything could be saved.");
    return saved ? 0 : 1;
}

} // namespace quillery
