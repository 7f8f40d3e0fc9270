// A name service described as data: known hosts answer at once, hanging hosts block until the
// test lets them go, every other name is not found.
#pragma once

#include "engine/platform/Machine.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quillery {

class TSimulatedResolver : public HostResolver {
public:
    void AddHost(const std::string& host, std::vector<std::uint32_t> addresses);
    // Lookups of this host block until ReleaseHanging.
    void AddHangingHost(const std::string& host);
    void ReleaseHanging();
    // Lookups that are blocked right now.
    int Blocked();

    TResolveResult Resolve(const std::string& host) override;

private:
    std::mutex Mutex;
    std::condition_variable Released;
    bool HangingReleased = false;
    int BlockedCount = 0;
    std::map<std::string, std::vector<std::uint32_t>> Hosts;
    std::set<std::string> Hanging;
};

} // namespace quillery
