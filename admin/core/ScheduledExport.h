// The daily database export of the scheduler, run by whichever front end the program has: the
// window's dialog in its automatic mode, or the service's unattended run that writes its
// outcome to the log.
#pragma once

#include "reports/database/DatabaseExport.h"

#include <functional>
#include <string>

namespace quillery {

using TScheduledExportRunner = std::function<void()>;

// Makes the runner the one the scheduler starts, for the object's lifetime.
class TScheduledExportInstallation {
public:
    explicit TScheduledExportInstallation(TScheduledExportRunner runner);
    ~TScheduledExportInstallation();
    TScheduledExportInstallation(const TScheduledExportInstallation&) = delete;
    TScheduledExportInstallation& operator=(const TScheduledExportInstallation&) = delete;

private:
    TScheduledExportRunner Previous;
};

// Starts the installed runner; false, without starting anything, while an export is running
// or when none is installed.
bool StartScheduledExport();

// The service's run: "LastDate" becomes today, the export runs with the configured connection
// string while marked as running, stopping when stopRequested says so (it is asked between all
// steps and may process events). The failure itself has been told by the export; the log gets
// one line on how the run ended, never the connection string.
TDatabaseExportResult
RunUnattendedDatabaseExport(const std::function<bool()>& stopRequested,
                            const std::function<void(const std::string& line)>& log);

} // namespace quillery
