// The name service of the Windows socket layer: IPv4 host lookups. It holds nothing of the
// machine, so worker threads may keep using it after the machine's caller gave up waiting.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

class TWin32Resolver : public HostResolver {
public:
    TResolveResult Resolve(const std::string& host) override;
};

} // namespace quillery
