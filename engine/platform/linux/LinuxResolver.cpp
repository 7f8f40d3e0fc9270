#include "engine/platform/linux/LinuxResolver.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace quillery {

namespace {

// Lookup failures as the Windows socket error codes of the same meaning.
int WindowsLookupError(int status) {
    switch (status) {
    case EAI_AGAIN:
        return 11002;
    case EAI_FAIL:
        return 11003;
    case EAI_NODATA:
        return 11004;
    case EAI_MEMORY:
        return 10055;
    default:
        return 11001;
    }
}

} // namespace

TResolveResult TLinuxResolver::Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status != 0)
        return {{}, WindowsLookupError(status)};
    TResolveResult result;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        result.Addresses.push_back(address->sin_addr.s_addr);
    }
    ::freeaddrinfo(found);
    if (result.Addresses.empty())
        result.Error = 11004;
    return result;
}

} // namespace quillery
