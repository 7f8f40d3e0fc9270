/*
 * Keeps track of which SNMP libraries are bound on a machine and lets agent calls through only if
 * the bound library offers the function they need. The whole state is a list of strings in the
 * machine: one entry names the library of a role, further ones name its available functions. The
 * load functions add these entries, the unload functions remove them, and the agent calls look
 * them up. An agent must therefore be loaded before it is initialised or queried.
 */
#include "engine/identity/Snmp.h"

#include <algorithm>

namespace quillery {

namespace {

// The utility library has a fixed name, while the agent's library is chosen by the caller.
const char* const UtilityLibrary = "snmpapi.dll";

const char* const UtilityFunctions[] = {
    "SnmpUtilOidCpy",      "SnmpUtilOidAppend",      "SnmpUtilOidNCmp",
    "SnmpUtilOidCmp",      "SnmpUtilOidFree",        "SnmpUtilOctetsCmp",
    "SnmpUtilOctetsNCmp",  "SnmpUtilOctetsCpy",      "SnmpUtilOctetsFree",
    "SnmpUtilAsnAnyCpy",   "SnmpUtilAsnAnyFree",     "SnmpUtilVarBindCpy",
    "SnmpUtilVarBindFree", "SnmpUtilVarBindListCpy", "SnmpUtilVarBindListFree",
    "SnmpUtilMemFree",     "SnmpUtilMemAlloc",       "SnmpUtilMemReAlloc",
    "SnmpUtilOidToA",      "SnmpUtilIdsToA",         "SnmpUtilPrintOid",
    "SnmpUtilPrintAsnAny", "SnmpSvcGetUptime",       "SnmpSvcSetLogLevel",
    "SnmpSvcSetLogType",   "SnmpUtilDbgPrint",
};

const char* const AgentFunctions[] = {
    "SnmpExtensionInit",    "SnmpExtensionInitEx", "SnmpExtensionMonitor", "SnmpExtensionQuery",
    "SnmpExtensionQueryEx", "SnmpExtensionTrap",   "SnmpExtensionClose",
};

// A loaded library is recorded under its role, its functions as "library::function".
const std::string UtilityRole = "snmp utility library=";
const std::string AgentRole = "snmp extension agent=";

std::vector<std::string>& Bound(Machine& machine) {
    return machine.BoundFunctions;
}

// The library bound under the role, or empty.
std::string BoundLibrary(Machine& machine, const std::string& role) {
    for (const std::string& name : Bound(machine))
        if (name.compare(0, role.size(), role) == 0)
            return name.substr(role.size());
    return "";
}

bool IsBound(Machine& machine, const std::string& name) {
    const auto& names = Bound(machine);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The role entry is added even if none of the functions is available, so a bound library does not
// imply a usable one. The array size is deduced, so the function tables can grow without a count
// to maintain.
template <std::size_t N>
void Bind(Machine& machine, const std::string& role, const std::string& library,
          const char* const (&functions)[N]) {
    Bound(machine).push_back(role + library);
    for (const char* function : functions)
        if (machine.FunctionAvailable(library, function))
            Bound(machine).push_back(library + "::" + function);
}

void Unbind(Machine& machine, const std::string& role) {
    // A copy of the name is needed here, since the entries it was read from are erased below.
    const std::string library = BoundLibrary(machine, role);
    if (library.empty())
        return;
    const std::string prefix = library + "::";
    auto& names = Bound(machine);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                   // Removes the role entry and all "library::" entries together.
                                   // Function entries left behind would not be found through the
                                   // role, but would pile up with each new load.
                                   return name == role + library ||
                                          name.compare(0, prefix.size(), prefix) == 0;
                               }),
                names.end());
}

bool AgentOffers(Machine& machine, const char* function) {
    const std::string library = BoundLibrary(machine, AgentRole);
    return !library.empty() && IsBound(machine, library + "::" + function);
}

} // namespace

// Loading again while bound succeeds without adding entries. Loads are not counted, so a single
// unload ends the binding for all users of the machine.
bool LoadSnmpApi(Machine& machine) {
    if (!BoundLibrary(machine, UtilityRole).empty())
        return true;
    if (!machine.LibraryAvailable(UtilityLibrary))
        return false;
    Bind(machine, UtilityRole, UtilityLibrary, UtilityFunctions);
    return true;
}

bool LoadExtensionAgent(Machine& machine, const std::string& libraryName) {
    // While an agent is bound, libraryName is not looked at and the answer concerns the agent
    // already there. Unload first to switch to another one.
    if (!BoundLibrary(machine, AgentRole).empty())
        return AgentOffers(machine, "SnmpExtensionInit");
    if (!machine.LibraryAvailable(libraryName))
        return false;
    Bind(machine, AgentRole, libraryName, AgentFunctions);
    // False here still leaves the library bound, so callers should unload after a failed load too.
    return AgentOffers(machine, "SnmpExtensionInit");
}

void UnloadExtensionAgent(Machine& machine) {
    Unbind(machine, AgentRole);
}

void UnloadSnmpApi(Machine& machine) {
    Unbind(machine, UtilityRole);
}

bool ExtensionAgentInit(Machine& machine) {
    // The check comes first, so the machine is not asked to initialise an agent that lacks the
    // entry point.
    return AgentOffers(machine, "SnmpExtensionInit") &&
           machine.SnmpExtensionInit(machine.TickCount());
}

bool ExtensionAgentGetNext(Machine& machine, std::vector<TSnmpVarBind>& list) {
    return AgentOffers(machine, "SnmpExtensionQuery") && machine.SnmpGetNext(list);
}

} // namespace quillery
