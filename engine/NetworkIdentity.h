// The computer's IPv4 addresses and the MAC addresses of its adapters.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

std::string GetIPAddresses(Machine& machine);
std::string GetMACAddresses(Machine& machine);

} // namespace quillery
