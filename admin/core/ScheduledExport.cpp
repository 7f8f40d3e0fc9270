/*
 * Keeps one process-wide runner and offers two ways to run the export. An installation object
 * swaps its runner in and puts the earlier one back when it ends, so nested installations must end
 * in reverse order. StartScheduledExport calls whatever is installed, while
 * RunUnattendedDatabaseExport does the whole run itself, from noting the date to logging the
 * outcome.
 */
#include "admin/core/ScheduledExport.h"

#include "admin/core/ExportRunning.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "util/DateTimeText.h"
#include "util/Trace.h"

#include <utility>

namespace quillery {

namespace {

TScheduledExportRunner& InstalledRunner() {
    static TScheduledExportRunner runner;
    return runner;
}

} // namespace

TScheduledExportInstallation::TScheduledExportInstallation(TScheduledExportRunner runner)
    : Previous(std::exchange(InstalledRunner(), std::move(runner))) {}

TScheduledExportInstallation::~TScheduledExportInstallation() {
    InstalledRunner() = std::move(Previous);
}

bool StartScheduledExport() {
    Trace("SE.SSEStartScheduledExport");
    if (IsExportRunning() || !InstalledRunner())
        return false;
    // The runner may install another while it runs (a dialog's own), so it runs from a copy.
    const TScheduledExportRunner runner = InstalledRunner();
    runner();
    // True says that the runner was called and has returned, not that its export succeeded.
    return true;
}

TDatabaseExportResult
RunUnattendedDatabaseExport(const std::function<bool()>& stopRequested,
                            const std::function<void(const std::string& line)>& log) {
    Trace("SE.RUDERunUnattendedDatabaseExport");
    // Set before the export starts, so a stopped or failed run also leaves today as the last date.
    InventoryOptions().Scheduler.LastDate = DateToText(NowDateTime());
    log("Scheduled database export started.");
    TDatabaseExportResult result = TDatabaseExportResult::Failed;
    {
        // The block ends the running mark before the outcome is logged.
        const TExportRunning running;
        TUnattendedProgress progress(stopRequested);
        result = ExportToDatabase(InventoryOptions().Export.ConnectionString, progress);
    }
    switch (result) {
    case TDatabaseExportResult::Exported:
        log("Scheduled database export: " + MessageText("ExportSuccessfully") + ".");
        break;
    case TDatabaseExportResult::Stopped:
        log("Scheduled database export stopped before its end.");
        break;
    case TDatabaseExportResult::Failed:
        log("Scheduled database export failed.");
        break;
    }
    return result;
}

} // namespace quillery
