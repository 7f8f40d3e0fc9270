// Delivery of the inventory report: as a file named after the computer in a folder, and as the
// whole content of one TCP connection to a receiving address.
#pragma once

#include "engine/Console.h"
#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quillery {

inline constexpr std::uint16_t DefaultReportPort = 9997;

// Writes "<folder>\<HostName>.ini"; failures are printed as indented lines. A host name that
// cannot name a file (IsUsableHostFileName) fails as the file's creation does.
void SaveReport(const TInventory& inventory, const std::string& folder, TConsole& console);

// Sends the report to "host[:port]"; failures are printed as indented lines.
void SendReport(const TInventory& inventory, const std::string& address, std::int32_t timeOut,
                const std::shared_ptr<HostResolver>& resolver, TConsole& console);

} // namespace quillery
