// The host's name service: IPv4 lookups through the system resolver.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

class TLinuxResolver : public HostResolver {
public:
    TResolveResult Resolve(const std::string& host) override;
};

} // namespace quillery
