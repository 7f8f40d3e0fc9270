// The host's name service: IPv4 lookups through the system resolver. The host's own name
// answers with the addresses of its interfaces, as an inventory wants them.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

class TLinuxResolver : public HostResolver {
public:
    TResolveResult Resolve(const std::string& host) override;
};

} // namespace quillery
