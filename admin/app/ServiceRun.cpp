#include "admin/app/ServiceRun.h"

#include "admin/app/AdminSession.h"
#include "admin/app/FolderImport.h"
#include "admin/app/ServiceInstance.h"
#include "admin/app/ServiceUnit.h"
#include "admin/server/InventoryAccessServer.h"
#include "engine/platform/io/Paths.h"
#include "engine/platform/io/StopSignals.h"
#include "util/StringUtils.h"
#include "util/Trace.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <string>

namespace quillery {

namespace {

// Messages keep the registry's Windows line ends; the journal takes one line each.
void LogLine(std::ostream& log, const std::string& text) {
    log << ServiceName << ": " << ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " ") << '\n';
    log.flush();
}

} // namespace

int RunService(const TLaunchSwitches& switches, Machine& machine, std::ostream& log) {
    Trace("SR.RSRunService");
    const auto logLine = [&log](const std::string& text) { LogLine(log, text); };
    TServiceInstance instance(logLine);
    if (instance.HandOver(ProgramFolder())) {
        LogLine(log, "The service already runs on this program folder.");
        return 0;
    }
    const Result<int> stopSignals = OpenStopSignalDescriptor();
    if (!stopSignals) {
        LogLine(log, "Unable to watch for stop requests.");
        return 1;
    }
    const int stopDescriptor = stopSignals.Value();

    StartAdminSession(machine);
    TInventoryAccessServer server;
    server.SetStartFailureHandler(logLine);
    server.SetLogHandler(logLine);
    UpdateInventoryAccess(server);
    if (server.IsListening())
        LogLine(log, "Receiving reports on port " + std::to_string(server.Port()) + ".");
    if (switches.HasImport)
        LogLine(log, ImportResultMessage(ImportFolder(switches.ImportFolder)));

    QSocketNotifier stopRequests(stopDescriptor, QSocketNotifier::Read);
    QObject::connect(&stopRequests, &QSocketNotifier::activated, [&] {
        DrainStopSignals(stopDescriptor);
        stopRequests.setEnabled(false);
        QCoreApplication::quit();
    });
    LogLine(log, std::string(ServiceDisplayName) + " service started.");
    QCoreApplication::exec();

    server.Stop();
    const bool saved = EndAdminSession();
    LogLine(log, saved ? "Service stopped; records and configuration saved."
                       : "Service stopped; some records could not be saved.");
    return saved ? 0 : 1;
}

} // namespace quillery
