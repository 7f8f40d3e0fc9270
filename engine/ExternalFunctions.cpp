/*
 * Binds optional system functions by name and remembers the successes in the machine's
 * BoundFunctions list. Both public functions go through Bind, which checks that list, then the
 * library, then the function, and reports the first one missing.
 */
#include "engine/ExternalFunctions.h"

#include <algorithm>

namespace quillery {

namespace {

enum class TBinding { Bound, LibraryMissing, FunctionMissing };

TBinding Bind(Machine& machine, const std::string& library, const std::string& function,
              const TProgress& progress) {
    const std::string name = library + "::" + function;
    auto& bound = machine.BoundFunctions;
    // A name already in the list skips both availability checks. Failures are not stored, so each
    // failed call reports again.
    if (std::find(bound.begin(), bound.end(), name) != bound.end())
        return TBinding::Bound;
    if (!machine.LibraryAvailable(library)) {
        progress("  Library not found: " + library);
        return TBinding::LibraryMissing;
    }
    if (!machine.FunctionAvailable(library, function)) {
        progress("  Function not found: " + name);
        return TBinding::FunctionMissing;
    }
    bound.push_back(name);
    return TBinding::Bound;
}

// The system's codes for a library or a function that cannot be found.
constexpr std::uint32_t ModuleNotFound = 126;
constexpr std::uint32_t ProcedureNotFound = 127;

} // namespace

bool BindExternalFunction(Machine& machine, const std::string& library, const std::string& function,
                          const TProgress& progress) {
    return Bind(machine, library, function, progress) == TBinding::Bound;
}

TAccountInfo NetUserGetInfo(Machine& machine, const std::string& loginName,
                            const TProgress& progress) {
    // The two failures stay apart so that the caller gets 126 or 127 as the status; the machine's
    // own function is called only once bound.
    switch (Bind(machine, "netapi32.dll", "NetUserGetInfo", progress)) {
    case TBinding::LibraryMissing:
        return {ModuleNotFound, ""};
    case TBinding::FunctionMissing:
        return {ProcedureNotFound, ""};
    case TBinding::Bound:
        break;
    }
    return machine.NetUserGetInfo(loginName);
}

} // namespace quillery
