// The interfaces group of MIB-II (ifNumber and the interface table) as an agent serves it:
// a get-next request answered in object-identifier order, shared by the machine backends.
#pragma once

#include "engine/platform/Machine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

// One row of the interface table.
struct TInterfaceRow {
    std::uint32_t Index = 0; // ifIndex, from 1
    std::int64_t Type = 1;   // ifType: 6 Ethernet, 24 software loopback ...
    std::string PhysAddress; // ifPhysAddress octets
};

// Replaces every binding by the next object after its name (ifNumber.0, then the columns
// ifIndex, ifType and ifPhysAddress row by row). False, with the list unchanged, when some
// binding has no next object in the group.
bool InterfacesGetNext(const std::vector<TInterfaceRow>& rows, std::vector<TSnmpVarBind>& list);

} // namespace quillery
