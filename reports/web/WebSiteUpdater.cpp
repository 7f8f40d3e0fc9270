/*
 * Rewrites web pages as reports come in: for a new computer the list pages are written at once
 * with a single report, but with a grouped one they are only marked due until GroupProcessed.
 */
#include "reports/web/WebSiteUpdater.h"

#include "engine/files/ProgramPaths.h"
#include "options/InventoryOptions.h"
#include "reports/web/WebSiteExport.h"

namespace quillery {

namespace {

bool WebSiteOn() {
    return InventoryOptions().Scheduler.bWebSite;
}

std::string WebFolder() {
    return ProgramFolderPath(InventoryOptions().Export.WebFolder);
}

} // namespace

void TWebSiteAutoUpdater::UpdateComputer(TInventoryData& record, bool isNew, bool grouped) {
    if (!WebSiteOn())
        return;
    if (isNew && grouped)
        ListPagesDue = true;
    Tell(WriteWebSite(WebFolder(), isNew && !grouped, &record));
}

void TWebSiteAutoUpdater::GroupProcessed() {
    // With the option off the mark stays set, so the end of a later group writes the list pages
    // once the option is on.
    if (!ListPagesDue || !WebSiteOn())
        return;
    ListPagesDue = false;
    Tell(WriteWebListPages(WebFolder()));
}

void TWebSiteAutoUpdater::Tell(const Result<void>& written) {
    if (written) {
        LastFailure.clear();
        return;
    }
    // Failures A, A, B, A in a row are logged as A, B, A; after a success the same text is logged
    // again.
    if (written.Error().Text == LastFailure)
        return;
    LastFailure = written.Error().Text;
    if (Log)
        Log("Web site not updated: " + LastFailure);
}

} // namespace quillery
