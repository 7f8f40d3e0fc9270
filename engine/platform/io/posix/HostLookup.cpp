/*
 * Asks getaddrinfo for a host's IPv4 addresses and collects them in the order given. A failed
 * lookup is translated to a Windows socket error code, so callers deal with one set of numbers on
 * every platform.
 */
#include "engine/platform/io/HostLookup.h"

#include "engine/platform/SocketErrors.h"

#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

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
    // Covers unknown names and every status without a case of its own.
    default:
        return SocketError("HOST_NOT_FOUND");
    }
}

} // namespace

TResolveResult LookupHostAddresses(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the system from listing the same address once for each type.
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
        // Already in network byte order, and stored that way.
        result.Addresses.push_back(address->sin_addr.s_addr);
    }
    // A lookup that succeeds without a usable address still has to report an error.
    if (result.Addresses.empty())
        result.Error = SocketError("NO_DATA");
    return result;
}

} // namespace quillery
