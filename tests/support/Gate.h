// A gate that threads wait at until the test opens it, to hold a step of another thread where
// the test needs it; opening it again does nothing.
#pragma once

#include <condition_variable>
#include <mutex>

namespace quillery::test_support {

class TGate {
public:
    void Wait() {
        std::unique_lock<std::mutex> guard(Lock);
        Opened.wait(guard, [this] { return IsOpen; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> guard(Lock);
            IsOpen = true;
        }
        Opened.notify_all();
    }

private:
    std::mutex Lock;
    std::condition_variable Opened;
    bool IsOpen = false;
};

} // namespace quillery::test_support
