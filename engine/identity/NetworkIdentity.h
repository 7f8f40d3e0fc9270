// The computer's IPv4 addresses and the MAC addresses of its adapters. Failures are reported
// inside the values, so the report always says why an address is missing.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

// Every address of the socket layer's host name, joined by "; ", or an error text.
std::string GetIPAddresses(Machine& machine);
// The adapter addresses from NetBIOS, two blanks between them, followed by the last error;
// falls back to the SNMP interface table when NetBIOS gives nothing but errors.
std::string GetMACAddresses(Machine& machine);
// The Ethernet addresses of the SNMP interface table; empty when SNMP cannot be asked.
std::string GetMACAddressesBySNMP(Machine& machine);

} // namespace quillery
