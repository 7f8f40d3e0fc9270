// The simulated machine's socket-layer host name, NetBIOS and SNMP interface table.
#include "engine/platform/simulated/SimulatedMachine.h"

namespace quillery {

namespace {
constexpr int NotInitialised = 10093;
}

TNamedResult TSimulatedMachine::LocalHostName() {
    if (!SocketLayerStarted)
        return {false, "", NotInitialised};
    return LocalHost;
}

bool TSimulatedMachine::Netbios(TNetbiosRequest& request) {
    request.CompletionCode = 0;
    return true;
}

bool TSimulatedMachine::SnmpExtensionInit(std::uint32_t) {
    return SnmpInitSucceeds;
}

bool TSimulatedMachine::SnmpGetNext(std::vector<TSnmpVarBind>&) {
    return false;
}

} // namespace quillery
