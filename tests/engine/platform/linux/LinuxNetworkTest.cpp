#include "engine/platform/linux/LinuxMachine.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

const std::vector<std::uint32_t> IfType = {1, 3, 6, 1, 2, 1, 2, 2, 1, 3};
const std::vector<std::uint32_t> IfPhysAddress = {1, 3, 6, 1, 2, 1, 2, 2, 1, 6};

bool StartsWith(const std::vector<std::uint32_t>& name, const std::vector<std::uint32_t>& prefix) {
    return name.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin());
}

TNetbiosRequest Request(std::uint8_t command, std::uint8_t lana, std::size_t bufferSize) {
    TNetbiosRequest request;
    request.Command = command;
    request.LanaNumber = lana;
    request.Buffer.assign(bufferSize, '\0');
    return request;
}

// The addresses of the host's interface table, walked as the agent serves them.
std::vector<std::string> TableAddresses(TLinuxMachine& machine) {
    std::vector<TSnmpVarBind> list(2);
    list[0].Name = IfType;
    list[1].Name = IfPhysAddress;
    std::vector<std::string> found;
    while (machine.SnmpGetNext(list) && StartsWith(list[0].Name, IfType)) {
        EXPECT_TRUE(StartsWith(list[1].Name, IfPhysAddress));
        found.push_back(list[1].Value.Octets);
    }
    return found;
}

} // namespace

// Every adapter NetBIOS lists resets and reports a non-zero six-byte address that the
// interface table shows as well; the number after the last adapter is invalid.
TEST(LinuxNetwork, NetbiosAdaptersAreTheHostsInterfaces) {
    TLinuxMachine machine;
    TNetbiosRequest enumerate = Request(0x37, 0, 256);
    ASSERT_TRUE(machine.Netbios(enumerate));
    ASSERT_EQ(enumerate.CompletionCode, 0);
    const std::size_t count = static_cast<unsigned char>(enumerate.Buffer[0]);
    const std::vector<std::string> table = TableAddresses(machine);
    for (std::size_t i = 1; i <= count; ++i) {
        const auto lana = static_cast<std::uint8_t>(enumerate.Buffer[i]);
        TNetbiosRequest reset = Request(0x32, lana, 0);
        ASSERT_TRUE(machine.Netbios(reset));
        EXPECT_EQ(reset.CompletionCode, 0);
        TNetbiosRequest status = Request(0x33, lana, 4650);
        ASSERT_TRUE(machine.Netbios(status));
        EXPECT_EQ(status.CompletionCode, 0);
        const std::string address = status.Buffer.substr(0, 6);
        EXPECT_NE(address, std::string(6, '\0'));
        EXPECT_NE(std::find(table.begin(), table.end(), address), table.end());
    }
    TNetbiosRequest beyond = Request(0x33, static_cast<std::uint8_t>(count), 4650);
    ASSERT_TRUE(machine.Netbios(beyond));
    EXPECT_EQ(beyond.CompletionCode, 35);
}
