/*
 * Runs a function on a detached thread and lets the starter wait for its end up to a time limit.
 * Thread and TWorkerThread each hold the shared state, so either may go first.
 */
#include "engine/platform/io/Thread.h"

#include <chrono>
#include <thread>

namespace quillery {

std::unique_ptr<TWorkerThread> TWorkerThread::Start(std::function<void()> work) {
    auto state = std::make_shared<TState>();
    std::thread([state, work = std::move(work)]() {
        work();
        std::lock_guard<std::mutex> lock(state->Mutex);
        state->Done = true;
        state->Ended.notify_all();
    }).detach();
    return std::unique_ptr<TWorkerThread>(new TWorkerThread(state));
}

bool TWorkerThread::WaitFor(std::uint32_t milliseconds) {
    std::unique_lock<std::mutex> lock(State->Mutex);
    // Testing Done under the lock also catches a worker that ended before this wait began.
    return State->Ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return State->Done; });
}

} // namespace quillery
