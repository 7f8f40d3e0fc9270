// Binding of the SNMP utility library and of an SNMP extension agent on a machine. A binding
// is kept in the machine's bound names, so it lasts until unloaded or until the machine ends.
#pragma once

#include "engine/platform/Machine.h"

#include <string>
#include <vector>

namespace quillery {

// Binds "snmpapi.dll" and whichever of its functions it offers; true when the library loaded.
bool LoadSnmpApi(Machine& machine);
// Binds the agent's entry points; true when the library offers "SnmpExtensionInit".
bool LoadExtensionAgent(Machine& machine, const std::string& libraryName);
void UnloadExtensionAgent(Machine& machine);
void UnloadSnmpApi(Machine& machine);

// Initialises the bound agent with the current tick count.
bool ExtensionAgentInit(Machine& machine);
// One get-next request over the list; fails when the bound agent offers no query function.
bool ExtensionAgentGetNext(Machine& machine, std::vector<TSnmpVarBind>& list);

} // namespace quillery
