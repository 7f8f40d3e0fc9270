#include "engine/platform/io/HostLookup.h"

#include "engine/platform/SocketErrors.h"
#include "engine/platform/win32/Win32Api.h"

#include <cstring>

namespace quillery {

// The lookup result lives in storage of the calling thread until its next lookup, so it is
// copied out at once.
TResolveResult LookupHostAddresses(const std::string& host) {
    const hostent* found = ::gethostbyname(host.c_str());
    if (found == nullptr)
        return {{}, ::WSAGetLastError()};
    TResolveResult result;
    if (found->h_addrtype == AF_INET && found->h_length == sizeof(std::uint32_t))
        for (char** entry = found->h_addr_list; *entry != nullptr; ++entry) {
            std::uint32_t address = 0;
            std::memcpy(&address, *entry, sizeof address);
            result.Addresses.push_back(address);
        }
    if (result.Addresses.empty())
        result.Error = SocketError("NO_DATA");
    return result;
}

} // namespace quillery
