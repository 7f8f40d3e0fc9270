/*
 * Collects the computer's IPv4 and MAC addresses as display texts. The IP side resolves the socket
 * layer's own host name. The MAC side asks NetBIOS for its adapter numbers, then resets and
 * queries each one; if that yields errors and no address, it walks the SNMP interface table
 * through the agent bound in Snmp.h. Both MAC routes format with MacText and merge through
 * AddOnce, so they produce the same layout. Failures are turned into text and not raised, so
 * callers get a string in every case.
 */
#include "engine/identity/NetworkIdentity.h"

#include "engine/identity/Snmp.h"
#include "engine/platform/NetbiosCodes.h"
#include "engine/platform/SocketErrors.h"
#include "engine/platform/io/Socket.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace quillery {

namespace {

// One count byte followed by up to 255 adapter numbers.
constexpr std::size_t LanaListSize = 256;
// The adapter status record with room for 255 names.
constexpr std::size_t AdapterStatusSize = 4650;
constexpr std::size_t MacSize = 6;

// Wider than the "-" inside an address, and also placed before a trailing error text.
const std::string MacSeparator = "  ";

// Object identifiers of the standard interfaces group: the number of interfaces, then the type and
// physical address columns of its table. A column's entries extend its identifier with the
// interface index, which is why StartsWith can tell when a walk has left the column.
const std::vector<std::uint32_t> IfNumber = {1, 3, 6, 1, 2, 1, 2, 1};
const std::vector<std::uint32_t> IfType = {1, 3, 6, 1, 2, 1, 2, 2, 1, 3};
const std::vector<std::uint32_t> IfPhysAddress = {1, 3, 6, 1, 2, 1, 2, 2, 1, 6};
constexpr std::int64_t EthernetType = 6;

// Turns a completion code into the text shown after "Error: ". Codes without an entry give
// "unknown error", so the result is never empty; GetMACAddresses relies on this to recognise a
// failure by its text.
std::string NetbiosResultText(std::uint8_t code) {
    switch (code) {
    case NetbiosGoodReturn:
        return "good return";
    case 1:
        return "illegal buffer length";
    case NetbiosIllegalCommand:
        return "illegal command";
    case NetbiosCommandTimedOut:
        return "command timed out";
    case 6:
        return "message incomplete, issue another command";
    case 7:
        return "illegal buffer address";
    case 8:
        return "session number out of range";
    case 9:
        return "no resource available";
    case 10:
        return "session closed";
    case 11:
        return "command cancelled";
    case 13:
        return "duplicate name";
    case 14:
        return "name table full";
    case 15:
        return "no deletions, name has active sessions";
    case 17:
        return "local session table full";
    case 18:
        return "remote session table full";
    case 19:
        return "illegal name number";
    case 20:
        return "no callname";
    case 21:
        return "cannot put * in NCB_NAME";
    case 22:
        return "name in use on remote adapter";
    case 23:
        return "name deleted";
    case 24:
        return "session ended abnormally";
    case 25:
        return "name conflict detected";
    case 33:
        return "interface busy, IRET before retrying";
    case 34:
        return "too many commands outstanding, retry later";
    case NetbiosInvalidLana:
        return "NCB_lana_num field invalid";
    case 36:
        return "command completed while cancel occurring";
    case 38:
        return "command not valid to cancel";
    case 48:
        return "name defined by anther local process";
    case 52:
        return "environment undefined. RESET required";
    case 53:
        return "required OS resources exhausted";
    case 54:
        return "max number of applications exceeded";
    case 55:
        return "no saps available for netbios";
    case 56:
        return "requested resources are not available";
    case 57:
        return "invalid ncb address or length > segment";
    case 59:
        return "invalid NCB DDID";
    case 60:
        return "lock of user area failed";
    case 63:
        return "NETBIOS not loaded";
    case NetbiosSystemError:
        return "system error";
    case 255:
        return "asynchronous command is not yet finished";
    default:
        return "unknown error";
    }
}

// Six address bytes as upper-case hexadecimal pairs joined by "-".
std::string MacText(const std::string& bytes) {
    // Six pairs, five dashes and the terminating zero make exactly 18 characters. The caller must
    // supply at least six bytes, since they are read without a length check.
    char text[18] = {};
    // The cast to unsigned keeps bytes from 0x80 up from being sign-extended, so 0xE0 prints as
    // "E0" and not as "FFFFFFE0".
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", byte(0), byte(1), byte(2),
                  byte(3), byte(4), byte(5));
    return text;
}

// A plain substring search is enough to find duplicates, because each address has the same 17
// characters and the separator contains blanks, which no address does. Several adapters reporting
// one address therefore add it once.
void AddOnce(std::string& list, const std::string& mac) {
    if (list.find(mac) != std::string::npos)
        return;
    if (!list.empty())
        list += MacSeparator;
    list += mac;
}

// One request from an all-zero control block; the completion code, or "system error" when
// the platform call raised instead of returning. The buffer keeps the size the caller gave.
std::uint8_t RunNetbios(Machine& machine, TNetbiosRequest& request) {
    const std::size_t size = request.Buffer.size();
    const bool returned = machine.Netbios(request);
    // Callers read fixed positions afterwards, such as the count byte or the six address bytes, so
    // the buffer must not come back shorter.
    request.Buffer.resize(size);
    return returned ? request.CompletionCode : NetbiosSystemError;
}

// The length is compared first; std::equal would otherwise read past the end of a shorter name.
bool StartsWith(const std::vector<std::uint32_t>& name, const std::vector<std::uint32_t>& prefix) {
    return name.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin());
}

// The Ethernet addresses of the interface table, walked column by column.
std::string WalkInterfaceTable(Machine& machine) {
    // A trial request for the interface count. Its value is not used; a failure shows that the
    // agent does not answer, and the walk is not started.
    std::vector<TSnmpVarBind> list(1);
    list[0].Name = IfNumber;
    if (!ExtensionAgentGetNext(machine, list))
        return "";
    // Both columns are requested together, so type and address of one interface arrive in the same
    // round. Each answer overwrites the names in the list, and these are the starting point of the
    // next request; that is how continue still moves on to the next interface.
    list.assign(2, TSnmpVarBind{});
    list[0].Name = IfType;
    list[1].Name = IfPhysAddress;
    std::string result;
    while (ExtensionAgentGetNext(machine, list)) {
        // After the last interface, get-next returns an object beyond the type column, which ends
        // the walk.
        if (!StartsWith(list[0].Name, IfType))
            break;
        const TSnmpValue& type = list[0].Value;
        if (type.Kind != TSnmpValue::KindInteger || type.Integer != EthernetType)
            continue;
        if (!StartsWith(list[1].Name, IfPhysAddress))
            break;
        const TSnmpValue& address = list[1].Value;
        // Addresses shorter than six bytes count as missing.
        if (address.Kind != TSnmpValue::KindOctets || address.Octets.size() < MacSize)
            continue;
        // Interfaces without a real hardware address can report six zero bytes; these are left
        // out.
        if (std::all_of(address.Octets.begin(), address.Octets.begin() + MacSize,
                        [](char c) { return c == 0; }))
            continue;
        AddOnce(result, MacText(address.Octets));
    }
    return result;
}

} // namespace

std::string GetIPAddresses(Machine& machine) {
    const TNamedResult host = machine.LocalHostName();
    if (!host.Ok) {
        // The text names the failing call and the socket error, and takes the place of the address
        // list.
        return "Error: GetHostName(" + host.Name +
               ")=" + SocketErrorName(static_cast<int>(host.Error));
    }
    const TResolveResult found = machine.Resolver()->Resolve(host.Name);
    if (found.Error != 0) {
        return "Error: GetHostByName(" + host.Name + ")=" + SocketErrorName(found.Error);
    }
    std::string result;
    for (const std::uint32_t address : found.Addresses) {
        if (!result.empty())
            result += "; ";
        result += DottedAddress(address);
    }
    return result;
}

std::string GetMACAddresses(Machine& machine) {
    std::string result;
    std::string error;
    TNetbiosRequest enumerate;
    enumerate.Command = NetbiosEnumerate;
    enumerate.Buffer.assign(LanaListSize, '\0');
    if (const std::uint8_t code = RunNetbios(machine, enumerate); code != 0) {
        error = "Error: " + NetbiosResultText(code);
    } else {
        // The count is read as unsigned, so it is at most 255 and the highest index, 255, still
        // lies within the 256 bytes of the buffer.
        const std::size_t count = static_cast<unsigned char>(enumerate.Buffer[0]);
        for (std::size_t i = 1; i <= count; ++i) {
            const auto lana = static_cast<std::uint8_t>(enumerate.Buffer[i]);
            // NetBIOS requires an adapter to be reset before other commands are run on it. If the
            // reset fails, that adapter is skipped and the others are still tried; a later error
            // replaces an earlier one.
            TNetbiosRequest reset;
            reset.Command = NetbiosReset;
            reset.LanaNumber = lana;
            if (const std::uint8_t code = RunNetbios(machine, reset); code != 0) {
                error = "Error: " + NetbiosResultText(code);
                continue;
            }
            TNetbiosRequest status;
            status.Command = NetbiosAdapterStatus;
            status.LanaNumber = lana;
            // NetBIOS names have 16 bytes: the asterisk, 14 blanks and a closing zero. The
            // asterisk asks for the status of the local adapter.
            status.CallName = "*" + std::string(14, ' ') + std::string(1, '\0');
            status.Buffer.assign(AdapterStatusSize, '\0');
            if (const std::uint8_t code = RunNetbios(machine, status); code != 0) {
                error = "Error: " + NetbiosResultText(code);
                continue;
            }
            // The adapter status record starts with the six bytes of the hardware address.
            AddOnce(result, MacText(status.Buffer));
        }
    }
    // Also taken when NetBIOS reports no adapters and no error: the result is then empty and SNMP
    // is not asked.
    if (error.empty())
        return result;
    if (!result.empty())
        return result + MacSeparator + error;
    // Reached with errors and no address at all. The NetBIOS error is returned only if SNMP finds
    // nothing either.
    result = GetMACAddressesBySNMP(machine);
    return result.empty() ? error : result;
}

std::string GetMACAddressesBySNMP(Machine& machine) {
    std::string result;
    if (LoadSnmpApi(machine)) {
        if (LoadExtensionAgent(machine, "inetmib1.dll") && ExtensionAgentInit(machine))
            result = WalkInterfaceTable(machine);
        // Unloading runs even when the agent failed to load or initialise, because a library
        // lacking the init function is still recorded as bound. With nothing bound the call does
        // nothing.
        UnloadExtensionAgent(machine);
        UnloadSnmpApi(machine);
    }
    return result;
}

} // namespace quillery
