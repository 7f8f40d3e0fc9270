// System functions that not every Windows offers, bound at their first call. A missing library
// or function is reported to the progress sink and the call fails; a failed binding is tried
// again at the next call, a successful one lasts as long as the machine.
#pragma once

#include "engine/Console.h"
#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

// True when the function is bound (now or earlier). Otherwise reports "  Library not found: "
// + library or "  Function not found: " + library + "::" + function.
bool BindExternalFunction(Machine& machine, const std::string& library, const std::string& function,
                          const TProgress& progress);

// NetUserGetInfo of "netapi32.dll" at information level 10 for the local computer; a non-zero
// status when it cannot be bound.
TAccountInfo NetUserGetInfo(Machine& machine, const std::string& loginName,
                            const TProgress& progress);

} // namespace quillery
