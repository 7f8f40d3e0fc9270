/*
 * Checks the address texts built by GetIPAddresses and GetMACAddresses on a simulated machine
 * whose answers are set field by field. The IP path runs from the socket layer over the host name
 * to the lookup and stops at the first error. The MAC path enumerates NetBIOS adapters, then
 * resets and queries them; if that yields only errors, the SNMP interface table is asked, and the
 * NetBIOS error stays when SNMP has no address to give.
 */
#include "engine/identity/NetworkIdentity.h"

#include "engine/platform/io/Socket.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

// The length is passed because the bytes contain zeros; a string built from the bare literal would
// end at the first one, and AddressA would be empty.
const std::string AddressA("\x00\x0c\x29\x3a\x5b\x7c", 6);
const std::string AddressB("\x00\x50\x56\xc0\x00\x08", 6);
const std::string AddressC("\x02\x00\x4c\x4f\x4f\x50", 6);
const std::string Zero(6, '\0');

// AddressC has no text here because no result may contain it.
const char* const TextA = "00-0C-29-3A-5B-7C";
const char* const TextB = "00-50-56-C0-00-08";

constexpr std::uint8_t NetbiosNotLoaded = 63;

// A zero result is success, so Lana(0, AddressA) is a working adapter, while 35 as the third
// argument makes its reset fail.
TSimulatedLana Lana(std::uint8_t number, const std::string& address, std::uint8_t reset = 0,
                    std::uint8_t status = 0) {
    TSimulatedLana lana;
    lana.Number = number;
    lana.Address = address;
    lana.ResetResult = reset;
    lana.StatusResult = status;
    return lana;
}

void AddSnmp(TSimulatedMachine& machine) {
    machine.AddLibrary("snmpapi.dll", {"SnmpUtilOidCpy", "SnmpUtilVarBindFree"});
    machine.AddLibrary("inetmib1.dll", {"SnmpExtensionInit", "SnmpExtensionQuery"});
}

} // namespace

TEST(GetIPAddresses, ErrorTextsAndAddressList) {
    struct Case {
        const char* Title;
        bool StartSocketLayer;
        TNamedResult LocalHost;
        std::vector<const char*> Addresses;
        const char* Expected;
    };
    const Case cases[] = {
        {"socket layer not started",
         false,
         {true, "ws-017", 0},
         {"10.0.0.5"},
         "Error: GetHostName()=WSA_NOTINITIALISED"},
        {"host name fails",
         true,
         {false, "", 10050},
         {"10.0.0.5"},
         "Error: GetHostName()=WSA_ENETDOWN"},
        {"lookup fails",
         true,
         {true, "ws-017", 0},
         {},
         "Error: GetHostByName(ws-017)=WSA_HOST_NOT_FOUND"},
        {"one address", true, {true, "ws-017", 0}, {"10.0.0.5"}, "10.0.0.5"},
        {"two addresses in lookup order",
         true,
         {true, "ws-017", 0},
         {"192.168.1.7", "10.0.0.5"},
         "192.168.1.7; 10.0.0.5"},
    };
    for (const Case& c : cases) {
        TSimulatedMachine machine;
        if (c.StartSocketLayer)
            machine.StartSocketLayer(1, 1);
        machine.LocalHost = c.LocalHost;
        std::vector<std::uint32_t> addresses;
        for (const char* address : c.Addresses)
            addresses.push_back(ParseDottedAddress(address));
        // An empty address list makes the lookup fail with WSA_HOST_NOT_FOUND, although the host
        // name itself was found.
        machine.Names->AddHost("ws-017", addresses);
        EXPECT_EQ(GetIPAddresses(machine), c.Expected) << c.Title;
    }
}

// Starting the socket layer moves the failure on from the host name to the lookup: the default
// name "simulated" has no host entry.
TEST(GetIPAddresses, ErrorNameIsTheCodeOfTheFailingCall) {
    TSimulatedMachine machine;
    EXPECT_EQ(GetIPAddresses(machine), "Error: GetHostName()=WSA_NOTINITIALISED");
    machine.StartSocketLayer(1, 1);
    EXPECT_EQ(GetIPAddresses(machine), "Error: GetHostByName(simulated)=WSA_HOST_NOT_FOUND");
}

class NetbiosMac : public ::testing::Test {
protected:
    std::string Mac() { return GetMACAddresses(Machine); }

    TSimulatedMachine Machine;
};

// AddressA answers on adapters 0 and 5 but is listed once, at its first place; two spaces separate
// the entries.
TEST_F(NetbiosMac, EachAdapterOnceInAdapterOrder) {
    Machine.Lanas = {Lana(0, AddressA), Lana(3, AddressB), Lana(5, AddressA)};
    EXPECT_EQ(Mac(), std::string(TextA) + "  " + TextB);
}

// Errors are held back until the end, and each replaces the one before: with reset error 35 on
// adapter 0 and status error 5 on adapter 2, only "command timed out" follows the address of
// adapter 1.
TEST_F(NetbiosMac, AddressesComeFirstThenTheLastErrorOnly) {
    struct Case {
        const char* Title;
        std::vector<TSimulatedLana> Lanas;
        std::string Expected;
    };
    const Case cases[] = {
        {"failing reset before a good adapter",
         {Lana(0, AddressB, 35), Lana(1, AddressA)},
         std::string(TextA) + "  Error: NCB_lana_num field invalid"},
        {"failing reset after a good adapter",
         {Lana(0, AddressA), Lana(1, AddressB, 35)},
         std::string(TextA) + "  Error: NCB_lana_num field invalid"},
        {"failing status",
         {Lana(0, AddressA), Lana(1, AddressB, 0, 52)},
         std::string(TextA) + "  Error: environment undefined. RESET required"},
        {"the last of several errors survives",
         {Lana(0, AddressB, 35), Lana(1, AddressA), Lana(2, AddressB, 0, 5)},
         std::string(TextA) + "  Error: command timed out"},
        {"adapter numbers with gaps",
         {Lana(0, AddressA), Lana(7, AddressB)},
         std::string(TextA) + "  " + TextB},
    };
    for (const Case& c : cases) {
        Machine.Lanas = c.Lanas;
        EXPECT_EQ(Mac(), c.Expected) << c.Title;
    }
}

// A raising call gets the same text as code 64. In the second part the enumeration itself raises,
// so no address precedes the error, although adapter 0 is good.
TEST_F(NetbiosMac, RaisingCallsCountAsSystemError) {
    Machine.Lanas = {Lana(0, AddressA), Lana(1, AddressB)};
    Machine.Lanas[1].Raises = true;
    EXPECT_EQ(Mac(), std::string(TextA) + "  Error: system error");

    Machine.NetbiosEnumerateRaises = true;
    EXPECT_EQ(Mac(), "Error: system error");
}

// An empty list from a successful enumeration is an answer, not an error. SNMP could supply
// AddressA here, so the empty result shows that it was not used.
TEST_F(NetbiosMac, EnumerationListingNoAdaptersGivesEmptyWithoutAskingSnmp) {
    AddSnmp(Machine);
    Machine.Interfaces = {{6, AddressA}};
    EXPECT_EQ(Mac(), "");
}

// Codes without a text of their own, such as 2 and 65, give "unknown error". A good adapter is set
// up throughout, so its absence from the result shows that a failed enumeration ends the NetBIOS
// part.
TEST_F(NetbiosMac, EnumerationErrorTexts) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {1, "illegal buffer length"},
        {35, "NCB_lana_num field invalid"},
        {48, "name defined by anther local process"},
        {63, "NETBIOS not loaded"},
        {64, "system error"},
        {255, "asynchronous command is not yet finished"},
        {2, "unknown error"},
        {65, "unknown error"},
    };
    Machine.Lanas = {Lana(0, AddressA)};
    for (const auto& [code, text] : cases) {
        Machine.NetbiosEnumerateResult = code;
        // Cast because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(Mac(), std::string("Error: ") + text) << int(code);
    }
}

TEST_F(NetbiosMac, OnlyErrorsFallBackToSnmpEthernetAddresses) {
    AddSnmp(Machine);
    // Only entries of type 6 with a six-byte address that is not all zero count, and repeats are
    // dropped, so seven interfaces give two addresses.
    Machine.Interfaces = {{24, Zero},    {6, AddressA}, {23, AddressC}, {6, Zero},
                          {6, AddressB}, {6, AddressA}, {6, "\x01\x02"}};
    Machine.NetbiosEnumerateResult = NetbiosNotLoaded;
    EXPECT_EQ(Mac(), std::string(TextA) + "  " + TextB);

    // The enumeration now succeeds, but its only adapter fails the reset; with no address found,
    // SNMP is asked again.
    Machine.NetbiosEnumerateResult = 0;
    Machine.Lanas = {Lana(0, AddressC, 35)};
    EXPECT_EQ(Mac(), std::string(TextA) + "  " + TextB);
}

// Both libraries, both agent functions, a successful init and a usable interface are required;
// lacking one of them leaves the NetBIOS error as the result.
TEST_F(NetbiosMac, WithoutAnAnsweringSnmpTheNetbiosErrorStays) {
    struct Case {
        const char* Title;
        std::vector<std::string> Libraries;
        std::vector<std::string> AgentFunctions;
        bool InitSucceeds;
        std::vector<TSimulatedInterface> Interfaces;
    };
    const Case cases[] = {
        {"no SNMP libraries", {}, {}, true, {{6, AddressA}}},
        {"no agent library", {"snmpapi.dll"}, {}, true, {{6, AddressA}}},
        {"utility library missing",
         {"inetmib1.dll"},
         {"SnmpExtensionInit", "SnmpExtensionQuery"},
         true,
         {{6, AddressA}}},
        {"agent without its init function",
         {"snmpapi.dll", "inetmib1.dll"},
         {"SnmpExtensionQuery"},
         true,
         {{6, AddressA}}},
        {"agent without its query function",
         {"snmpapi.dll", "inetmib1.dll"},
         {"SnmpExtensionInit"},
         true,
         {{6, AddressA}}},
        {"agent init fails",
         {"snmpapi.dll", "inetmib1.dll"},
         {"SnmpExtensionInit", "SnmpExtensionQuery"},
         false,
         {{6, AddressA}}},
        {"no Ethernet interface",
         {"snmpapi.dll", "inetmib1.dll"},
         {"SnmpExtensionInit", "SnmpExtensionQuery"},
         true,
         {{24, Zero}, {6, Zero}}},
        {"empty interface table",
         {"snmpapi.dll", "inetmib1.dll"},
         {"SnmpExtensionInit", "SnmpExtensionQuery"},
         true,
         {}},
    };
    for (const Case& c : cases) {
        TSimulatedMachine machine;
        // AgentFunctions belong to inetmib1.dll alone; snmpapi.dll is added without functions,
        // which is enough to load it.
        for (const std::string& library : c.Libraries)
            machine.AddLibrary(library, library == "inetmib1.dll" ? c.AgentFunctions
                                                                  : std::vector<std::string>{});
        machine.SnmpInitSucceeds = c.InitSucceeds;
        machine.Interfaces = c.Interfaces;
        machine.NetbiosEnumerateResult = NetbiosNotLoaded;
        EXPECT_EQ(GetMACAddresses(machine), "Error: NETBIOS not loaded") << c.Title;
        // Whatever was bound before the failing step must be released again on each of these
        // paths.
        EXPECT_TRUE(machine.BoundFunctions.empty()) << c.Title;
    }
}
