/*
 * Answers host lookups by passing each name on to LookupHostAddresses.
 */
#include "engine/platform/win32/Win32Resolver.h"

#include "engine/platform/io/HostLookup.h"

namespace quillery {

TResolveResult TWin32Resolver::Resolve(const std::string& host) {
    return LookupHostAddresses(host);
}

} // namespace quillery
