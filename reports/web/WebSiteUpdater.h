// Keeping the web site current while reports are processed: with the option on, each
// processed report rewrites its computer's page, and a new computer the list pages, once per
// group of reports processed together. Failures go to the log, never to a box.
#pragma once

#include "database/records/ReportProcessing.h"

#include <functional>
#include <string>
#include <utility>

namespace quillery {

class TWebSiteAutoUpdater : public TWebSiteUpdater {
public:
    using TLog = std::function<void(const std::string&)>;
    explicit TWebSiteAutoUpdater(TLog log) : Log(std::move(log)) {}

    // The option ("bWebSite") and the folder ("WebFolder") are read at each report.
    void UpdateComputer(TInventoryData& record, bool isNew, bool grouped) override;
    void GroupProcessed() override;

private:
    // A failure is logged once until the site is written again.
    void Tell(const Result<void>& written);

    TLog Log;
    bool ListPagesDue = false;
    std::string LastFailure;
};

// Installs the updater for report processing while it lives.
class TWebSiteUpdaterScope {
public:
    explicit TWebSiteUpdaterScope(TWebSiteUpdater& updater) { SetWebSiteUpdater(&updater); }
    ~TWebSiteUpdaterScope() { SetWebSiteUpdater(nullptr); }
    TWebSiteUpdaterScope(const TWebSiteUpdaterScope&) = delete;
    TWebSiteUpdaterScope& operator=(const TWebSiteUpdaterScope&) = delete;
};

} // namespace quillery
