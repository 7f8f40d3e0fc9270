// This host's socket-layer host name, its network interfaces as NetBIOS adapters and as the
// SNMP interface table, and the milliseconds since boot.
#include "engine/platform/InterfaceTable.h"
#include "engine/platform/NetbiosCodes.h"
#include "engine/platform/SocketErrors.h"
#include "engine/platform/linux/LinuxMachine.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <net/if.h>
#include <net/if_arp.h>
#include <unistd.h>

namespace quillery {

namespace {

constexpr std::size_t MacSize = 6;
// The adapter count goes into a single byte of the enumeration answer, and 255 is the largest
// value a byte holds.
constexpr std::size_t MaxLanas = 255;

const char* const NetFolder = "/sys/class/net";

struct TNetInterface {
    std::uint32_t Index = 0;
    unsigned ArpType = 0;
    bool Loopback = false;
    bool Hardware = false; // backed by a device, not made up by the kernel (bridges, ifb, veth)
    std::string Address;   // hardware address bytes
};

// A file that is missing or cannot be read gives an empty line, not an error.
std::string ReadLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Text without a leading number, an empty line included, gives 0. With base 16 a "0x" prefix is
// accepted, so "0x9" reads as 9.
unsigned long ReadNumber(const std::filesystem::path& path, int base) {
    return std::strtoul(ReadLine(path).c_str(), nullptr, base);
}

// "aa:bb:cc:dd:ee:ff" as its bytes.
std::string HardwareAddress(const std::string& text) {
    std::string bytes;
    // Each step covers two digits and the separator after them. "00:1a" has five characters, so
    // the loop runs at 0 and at 3 and yields two bytes; empty text yields none.
    for (std::size_t at = 0; at + 2 <= text.size(); at += 3)
        bytes += static_cast<char>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16));
    return bytes;
}

// The network interfaces in the kernel's interface order.
std::vector<TNetInterface> NetInterfaces() {
    std::vector<TNetInterface> result;
    std::error_code failure;
    // The error-code forms keep a folder that cannot be listed from throwing; the loop ends and
    // the interfaces found so far are returned.
    for (std::filesystem::directory_iterator entry(NetFolder, failure), end;
         !failure && entry != end; entry.increment(failure)) {
        const std::filesystem::path folder = entry->path();
        TNetInterface found;
        found.Index = static_cast<std::uint32_t>(ReadNumber(folder / "ifindex", 10));
        found.ArpType = static_cast<unsigned>(ReadNumber(folder / "type", 10));
        // Either sign is enough: the hardware type, or the loopback bit in the interface flags,
        // which are read as hexadecimal.
        found.Loopback = found.ArpType == ARPHRD_LOOPBACK ||
                         (ReadNumber(folder / "flags", 16) & IFF_LOOPBACK) != 0;
        found.Address = HardwareAddress(ReadLine(folder / "address"));
        found.Hardware = std::filesystem::exists(folder / "device", failure);
        result.push_back(std::move(found));
    }
    // Directory order is unspecified. Sorting by index keeps adapter numbers steady between calls,
    // because a LANA number is a position in a list built from this one.
    std::sort(result.begin(), result.end(),
              [](const TNetInterface& a, const TNetInterface& b) { return a.Index < b.Index; });
    return result;
}

// The adapters NetBIOS offers: the network cards, i.e. interfaces backed by a device with a
// non-zero six-byte address; where there is none (a container), every such interface but
// loopback.
std::vector<std::string> LanaAddresses() {
    const std::vector<TNetInterface> interfaces = NetInterfaces();
    auto usable = [](const TNetInterface& net) {
        return !net.Loopback && net.Address.size() == MacSize &&
               std::any_of(net.Address.begin(), net.Address.end(), [](char c) { return c != 0; });
    };
    // Decided over the whole list before anything is picked. With a card and a bridge only the
    // card is offered; with nothing but a virtual interface that has an address, that one is.
    const bool anyHardware =
        std::any_of(interfaces.begin(), interfaces.end(),
                    [&](const TNetInterface& net) { return usable(net) && net.Hardware; });
    std::vector<std::string> result;
    for (const TNetInterface& net : interfaces)
        if (usable(net) && (net.Hardware || !anyHardware) && result.size() < MaxLanas)
            result.push_back(net.Address);
    return result;
}

// The interface type numbers of MIB-II for the kernel's hardware types.
std::int64_t InterfaceType(const TNetInterface& net) {
    // Tested before the hardware type, since an interface can count as loopback by its flags
    // alone.
    if (net.Loopback)
        return 24; // softwareLoopback
    switch (net.ArpType) {
    case ARPHRD_ETHER:
        return 6; // ethernetCsmacd
    case ARPHRD_IEEE802:
        return 9; // iso88025TokenRing
    case ARPHRD_ATM:
        return 37; // atm
    case ARPHRD_IEEE1394:
        return 144; // ieee1394
    case ARPHRD_SLIP:
    case ARPHRD_CSLIP:
        return 28; // slip
    case ARPHRD_PPP:
        return 23; // ppp
    case ARPHRD_TUNNEL:
    case ARPHRD_TUNNEL6:
    case ARPHRD_SIT:
    case ARPHRD_IPGRE:
        return 131; // tunnel
    case ARPHRD_INFINIBAND:
        return 199; // infiniband
    case ARPHRD_IEEE80211:
    case ARPHRD_IEEE80211_RADIOTAP:
        return 71; // ieee80211
    case ARPHRD_NONE:
        return 53; // propVirtual
    default:
        return 1; // other
    }
}

} // namespace

TNamedResult TLinuxMachine::LocalHostName() {
    // The zeroed buffer and the length of one less than its size leave a terminator in place even
    // if the name is cut short.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {false, "", SocketError("EFAULT")};
    return {true, name, 0};
}

// The return value is true for every command; the outcome is in CompletionCode. The adapter list
// is built anew on each call, so a LANA number refers to the interfaces present at that moment.
bool TLinuxMachine::Netbios(TNetbiosRequest& request) {
    const std::vector<std::string> lanas = LanaAddresses();
    switch (request.Command) {
    case NetbiosEnumerate:
        request.CompletionCode = NetbiosGoodReturn;
        // The first byte holds the count and the following ones the adapter numbers. With five
        // adapters and a four-byte buffer, count is 3 and the bytes are 3, 0, 1, 2. An empty
        // buffer still reports success but receives nothing, which also keeps size() - 1 from
        // wrapping.
        if (!request.Buffer.empty()) {
            const std::size_t count = std::min(lanas.size(), request.Buffer.size() - 1);
            request.Buffer[0] = static_cast<char>(count);
            for (std::size_t i = 0; i < count; ++i)
                request.Buffer[i + 1] = static_cast<char>(i);
        }
        return true;
    case NetbiosReset:
    case NetbiosAdapterStatus:
        // Valid numbers run from 0 to one below the adapter count, so with no adapters each number
        // is refused.
        if (request.LanaNumber >= lanas.size()) {
            request.CompletionCode = NetbiosInvalidLana;
            return true;
        }
        request.CompletionCode = NetbiosGoodReturn;
        if (request.Command == NetbiosAdapterStatus) {
            const std::string& address = lanas[request.LanaNumber];
            // Fills only the front of the buffer with the hardware address, cut to the buffer's
            // size; the bytes behind it keep their content.
            std::copy_n(address.begin(), std::min(address.size(), request.Buffer.size()),
                        request.Buffer.begin());
        }
        return true;
    default:
        request.CompletionCode = NetbiosIllegalCommand;
        return true;
    }
}

bool TLinuxMachine::SnmpExtensionInit(std::uint32_t) {
    return true;
}

bool TLinuxMachine::SnmpGetNext(std::vector<TSnmpVarBind>& list) {
    std::vector<TInterfaceRow> rows;
    // Takes the full interface list, with loopback and interfaces lacking a hardware address,
    // unlike the filtered list that Netbios uses.
    for (const TNetInterface& net : NetInterfaces())
        rows.push_back({net.Index, InterfaceType(net), net.Address});
    return InterfacesGetNext(rows, list);
}

std::uint32_t TLinuxMachine::TickCount() {
    // This clock also counts the time the system spent suspended.
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    // The sum is made in 64 bits and then cut to 32, so the count wraps to 0 after 4294967296 ms,
    // about 49.7 days. Five seconds and 250000000 ns give 5250.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace quillery
