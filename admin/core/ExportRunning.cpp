#include "admin/core/ExportRunning.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillery {

namespace {

int RunningCount = 0;

std::vector<TExportRunningListener*>& Listeners() {
    static std::vector<TExportRunningListener*> listeners;
    return listeners;
}

} // namespace

void TExportRunning::Tell(bool running) {
    // A listener may come or go while it is told: the list is walked by copy, skipping the gone.
    const std::vector<TExportRunningListener*> told = Listeners();
    for (TExportRunningListener* listener : told)
        if (std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end())
            listener->Changed(running);
}

bool IsExportRunning() {
    return RunningCount > 0;
}

TExportRunning::TExportRunning() {
    if (++RunningCount == 1)
        Tell(true);
}

TExportRunning::~TExportRunning() {
    if (--RunningCount == 0)
        Tell(false);
}

TExportRunningListener::TExportRunningListener(std::function<void(bool running)> changed)
    : Changed(std::move(changed)) {
    Listeners().push_back(this);
}

TExportRunningListener::~TExportRunningListener() {
    std::erase(Listeners(), this);
}

} // namespace quillery
