// The system's name service for IPv4 host names, for the backends' resolvers and for callers
// that need no machine.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

// The host's IPv4 addresses in the name service's order, or its failure as a Windows socket
// error code. May block as long as the name service does.
TResolveResult LookupHostAddresses(const std::string& host);

} // namespace quillery
