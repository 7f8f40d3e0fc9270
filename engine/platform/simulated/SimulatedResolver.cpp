/*
 * Answers host lookups from a table and holds back lookups of chosen hosts until they are
 * released. One mutex guards all the state; waiting gives it up, so other threads can still look
 * up, count or release.
 */
#include "engine/platform/simulated/SimulatedResolver.h"

#include "engine/platform/SocketErrors.h"
#include "util/StringUtils.h"

namespace quillery {

void TSimulatedResolver::AddHost(const std::string& host, std::vector<std::uint32_t> addresses) {
    std::lock_guard<std::mutex> lock(Mutex);
    Hosts[FoldAscii(host)] = std::move(addresses);
}

void TSimulatedResolver::AddHangingHost(const std::string& host) {
    std::lock_guard<std::mutex> lock(Mutex);
    Hanging.insert(FoldAscii(host));
}

void TSimulatedResolver::ReleaseHanging() {
    std::lock_guard<std::mutex> lock(Mutex);
    // The flag stays set, so later lookups of hanging hosts no longer wait.
    HangingReleased = true;
    Released.notify_all();
}

int TSimulatedResolver::Blocked() {
    std::lock_guard<std::mutex> lock(Mutex);
    return BlockedCount;
}

TResolveResult TSimulatedResolver::Resolve(const std::string& host) {
    const std::string key = FoldAscii(host);
    std::unique_lock<std::mutex> lock(Mutex);
    if (Hanging.count(key) != 0) {
        ++BlockedCount;
        Released.wait(lock, [this] { return HangingReleased; });
        --BlockedCount;
    }
    // Searching after the wait lets addresses added meanwhile count.
    const auto found = Hosts.find(key);
    if (found == Hosts.end() || found->second.empty())
        return {{}, SocketError("HOST_NOT_FOUND")};
    return {found->second, 0};
}

} // namespace quillery
