// This host's socket-layer host name, its network interfaces as NetBIOS adapters and as the
// SNMP interface table.
#include "engine/platform/linux/LinuxMachine.h"

namespace quillery {

TNamedResult TLinuxMachine::LocalHostName() {
    return ComputerName();
}
bool TLinuxMachine::Netbios(TNetbiosRequest& request) {
    request.CompletionCode = 63;
    return true;
}
bool TLinuxMachine::SnmpExtensionInit(std::uint32_t) {
    return false;
}
bool TLinuxMachine::SnmpGetNext(std::vector<TSnmpVarBind>&) {
    return false;
}
std::uint32_t TLinuxMachine::TickCount() {
    return 0;
}

} // namespace quillery
