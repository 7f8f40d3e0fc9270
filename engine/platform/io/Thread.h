// Worker threads that a caller waits for with a time limit, and the lock the two share.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace quillery {

class TCriticalSection {
public:
    void Enter() { Mutex.lock(); }
    void Leave() { Mutex.unlock(); }

private:
    std::mutex Mutex;
};

// A running worker. Dropping the object closes the caller's handle only; the worker runs on.
class TWorkerThread {
public:
    static std::unique_ptr<TWorkerThread> Start(std::function<void()> work);
    // True when the worker ended within the time.
    bool WaitFor(std::uint32_t milliseconds);

private:
    struct TState {
        std::mutex Mutex;
        std::condition_variable Ended;
        bool Done = false;
    };
    explicit TWorkerThread(std::shared_ptr<TState> state) : State(std::move(state)) {}
    std::shared_ptr<TState> State;
};

} // namespace quillery
