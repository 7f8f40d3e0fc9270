// The simulated machine's socket-layer host name, NetBIOS and SNMP interface table.
#include "engine/platform/InterfaceTable.h"
#include "engine/platform/NetbiosCodes.h"
#include "engine/platform/SocketErrors.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <algorithm>

namespace quillery {

namespace {

// Writes the enumeration answer: the count, then the adapter numbers, as far as the buffer
// holds them.
void WriteLanaList(const std::vector<TSimulatedLana>& lanas, std::string& buffer) {
    // Besides having no room for the count, an empty buffer would make size() - 1 below wrap
    // around to a huge number.
    if (buffer.empty())
        return;
    // The count must fit in one byte, and that byte takes one place of the buffer: five adapters
    // and a buffer of 3 give a count of 2 and the first two numbers.
    const std::size_t count = std::min({lanas.size(), buffer.size() - 1, std::size_t{255}});
    buffer[0] = static_cast<char>(count);
    for (std::size_t i = 0; i < count; ++i)
        buffer[i + 1] = static_cast<char>(lanas[i].Number);
}

} // namespace

TNamedResult TSimulatedMachine::LocalHostName() {
    if (!SocketLayerStarted)
        return {false, "", SocketError("NOTINITIALISED")};
    return LocalHost;
}

// False stands for a platform call that raised. Every refusal returns true and is told through
// CompletionCode, so a caller has to check both.
bool TSimulatedMachine::Netbios(TNetbiosRequest& request) {
    if (request.Command == NetbiosEnumerate) {
        if (NetbiosEnumerateRaises)
            return false;
        request.CompletionCode = NetbiosEnumerateResult;
        if (NetbiosEnumerateResult == NetbiosGoodReturn)
            WriteLanaList(Lanas, request.Buffer);
        return true;
    }
    // The command is checked before the adapter, so an unsupported command is reported as illegal
    // even when the adapter number is unknown too.
    if (request.Command != NetbiosReset && request.Command != NetbiosAdapterStatus) {
        request.CompletionCode = NetbiosIllegalCommand;
        return true;
    }
    const auto lana = std::find_if(Lanas.begin(), Lanas.end(), [&request](const TSimulatedLana& l) {
        return l.Number == request.LanaNumber;
    });
    if (lana == Lanas.end()) {
        request.CompletionCode = NetbiosInvalidLana;
        return true;
    }
    // This leaves CompletionCode as the caller set it, since a raised call gives no result.
    if (lana->Raises)
        return false;
    if (request.Command == NetbiosReset) {
        request.CompletionCode = lana->ResetResult;
        return true;
    }
    // A call name not beginning with "*" asks a remote station, and none answers here.
    if (request.CallName.empty() || request.CallName[0] != '*') {
        request.CompletionCode = NetbiosCommandTimedOut;
        return true;
    }
    request.CompletionCode = lana->StatusResult;
    // The address is written only on success and cut to the shorter of the two sizes; the buffer
    // is not resized, and bytes past the address keep their values.
    if (lana->StatusResult == NetbiosGoodReturn)
        std::copy_n(lana->Address.begin(), std::min(lana->Address.size(), request.Buffer.size()),
                    request.Buffer.begin());
    return true;
}

bool TSimulatedMachine::SnmpExtensionInit(std::uint32_t) {
    return SnmpInitSucceeds;
}

bool TSimulatedMachine::SnmpGetNext(std::vector<TSnmpVarBind>& list) {
    std::vector<TInterfaceRow> rows;
    // The rows are built anew for each call, so changes to Interfaces show in the next request.
    // Row numbers start at 1, so Interfaces[0] becomes row 1.
    for (std::size_t i = 0; i < Interfaces.size(); ++i)
        rows.push_back(
            {static_cast<std::uint32_t>(i + 1), Interfaces[i].Type, Interfaces[i].PhysAddress});
    return InterfacesGetNext(rows, list);
}

} // namespace quillery
