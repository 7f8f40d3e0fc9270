// The trail of the operations the administrator's program ran last: each traced operation
// passes its constant label first thing, and the error report lists the most recent ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillery {

class TTraceList {
public:
    static constexpr std::size_t Capacity = 40;

    // Only the creating thread, the program's main thread, is traced.
    TTraceList();

    // Moves the label to the newest place, dropping the oldest one beyond the capacity.
    // Labels from other threads, and all labels while suspended, are ignored.
    void Trace(std::string_view label);
    // Set by the main thread while the idle-time action update runs, so that it does not
    // flood the trail.
    void SetSuspended(bool suspended) { IsSuspended = suspended; }
    bool Suspended() const { return IsSuspended; }
    // Distinct labels, oldest first.
    const std::vector<std::string>& Labels() const { return Items; }

private:
    std::thread::id MainThread;
    bool IsSuspended = false;
    std::vector<std::string> Items;
};

// The process-wide trail, created during start-up on the main thread.
TTraceList& TraceList();
void Trace(std::string_view label);

// Suspends the process-wide trail for its lifetime.
class TTraceSuspension {
public:
    TTraceSuspension() : WasSuspended(TraceList().Suspended()) { TraceList().SetSuspended(true); }
    ~TTraceSuspension() { TraceList().SetSuspended(WasSuspended); }
    TTraceSuspension(const TTraceSuspension&) = delete;
    TTraceSuspension& operator=(const TTraceSuspension&) = delete;

private:
    bool WasSuspended;
};

} // namespace quillery
