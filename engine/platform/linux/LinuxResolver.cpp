/*
 * Turns host names into IPv4 addresses, with a path of its own for the name of this host. Other
 * names go straight to the system lookup. The own name tries the non-loopback interfaces first,
 * then the system lookup, then loopback, and ends with the failed lookup's result if none of them
 * has an address.
 */
#include "engine/platform/linux/LinuxResolver.h"

#include "engine/platform/io/HostLookup.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillery {

namespace {

bool IsOwnName(const std::string& host) {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return false;
    // An empty host is never the own name, even where the system's name is empty too.
    return !host.empty() && SameTextAscii(host, name);
}

// The IPv4 addresses of the interfaces that are up, loopback or not, in interface order.
std::vector<std::uint32_t> InterfaceAddresses(bool loopback) {
    ifaddrs* answer = nullptr;
    if (::getifaddrs(&answer) != 0)
        return {};
    // Owns the list from here on, so it is freed on each way out.
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(answer, &::freeifaddrs);
    std::vector<std::pair<unsigned, std::uint32_t>> found;
    for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        // Entries can come without an address, so the pointer is tested before the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 ||
            ((entry->ifa_flags & IFF_LOOPBACK) != 0) != loopback)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        found.emplace_back(::if_nametoindex(entry->ifa_name), address->sin_addr.s_addr);
    }
    // Orders by interface index; the stable sort keeps several addresses of one interface in the
    // order the system listed them.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> result;
    for (const auto& [index, address] : found)
        result.push_back(address);
    return result;
}

} // namespace

TResolveResult TLinuxResolver::Resolve(const std::string& host) {
    if (!IsOwnName(host))
        return LookupHostAddresses(host);
    if (std::vector<std::uint32_t> own = InterfaceAddresses(false); !own.empty())
        return {std::move(own), 0};
    TResolveResult system = LookupHostAddresses(host);
    if (system.Error == 0)
        return system;
    if (std::vector<std::uint32_t> loopback = InterfaceAddresses(true); !loopback.empty())
        return {std::move(loopback), 0};
    return system;
}

} // namespace quillery
