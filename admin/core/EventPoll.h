// How often a long run on the main thread lets the event loop in: the database export asks
// between every two rows (some 770,000 times for a large inventory), and processing events each
// time would cost more than the rows themselves.
#pragma once

#include <chrono>

namespace quillery {

class TEventPoll {
public:
    // True on the first call and then at most once per interval.
    bool Due() {
        const auto now = std::chrono::steady_clock::now();
        if (Started && now - Last < Interval)
            return false;
        Started = true;
        Last = now;
        return true;
    }

private:
    static constexpr std::chrono::milliseconds Interval{15};
    std::chrono::steady_clock::time_point Last;
    bool Started = false;
};

} // namespace quillery
