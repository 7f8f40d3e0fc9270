// Whether a database export is running: while it is, the receiving server keeps the reports it
// receives waiting and the scheduler starts no export of its own. One process-wide state,
// touched on the main thread only.
#pragma once

#include <functional>

namespace quillery {

bool IsExportRunning();

// Marks an export as running for its lifetime; the listeners hear the first mark begin and
// the last one end.
class TExportRunning {
public:
    TExportRunning();
    ~TExportRunning();
    TExportRunning(const TExportRunning&) = delete;
    TExportRunning& operator=(const TExportRunning&) = delete;

private:
    static void Tell(bool running);
};

// Hears every change of the state (true: an export began, false: it ended) for its lifetime.
class TExportRunningListener {
public:
    explicit TExportRunningListener(std::function<void(bool running)> changed);
    ~TExportRunningListener();
    TExportRunningListener(const TExportRunningListener&) = delete;
    TExportRunningListener& operator=(const TExportRunningListener&) = delete;

private:
    friend class TExportRunning;
    std::function<void(bool running)> Changed;
};

} // namespace quillery
