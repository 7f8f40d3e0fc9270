#include "engine/platform/linux/LinuxResolver.h"

#include "engine/platform/SocketErrors.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillery {

namespace {

// Lookup failures as the Windows socket error codes of the same meaning.
int WindowsLookupError(int status) {
    switch (status) {
    case EAI_AGAIN:
        return SocketError("TRY_AGAIN");
    case EAI_FAIL:
        return SocketError("NO_RECOVERY");
    case EAI_NODATA:
        return SocketError("NO_DATA");
    case EAI_MEMORY:
        return SocketError("ENOBUFS");
    default:
        return SocketError("HOST_NOT_FOUND");
    }
}

TResolveResult SystemLookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &answer);
    if (status != 0)
        return {{}, WindowsLookupError(status)};
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> found(answer, &::freeaddrinfo);
    TResolveResult result;
    for (const addrinfo* entry = found.get(); entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        result.Addresses.push_back(address->sin_addr.s_addr);
    }
    if (result.Addresses.empty())
        result.Error = SocketError("NO_DATA");
    return result;
}

bool IsOwnName(const std::string& host) {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return false;
    return !host.empty() && SameTextAscii(host, name);
}

// The IPv4 addresses of the interfaces that are up, loopback or not, in interface order.
std::vector<std::uint32_t> InterfaceAddresses(bool loopback) {
    ifaddrs* answer = nullptr;
    if (::getifaddrs(&answer) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(answer, &::freeifaddrs);
    std::vector<std::pair<unsigned, std::uint32_t>> found;
    for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 ||
            ((entry->ifa_flags & IFF_LOOPBACK) != 0) != loopback)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        found.emplace_back(::if_nametoindex(entry->ifa_name), address->sin_addr.s_addr);
    }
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
        return SystemLookup(host);
    if (std::vector<std::uint32_t> own = InterfaceAddresses(false); !own.empty())
        return {std::move(own), 0};
    TResolveResult system = SystemLookup(host);
    if (system.Error == 0)
        return system;
    if (std::vector<std::uint32_t> loopback = InterfaceAddresses(true); !loopback.empty())
        return {std::move(loopback), 0};
    return system;
}

} // namespace quillery
