/*
 * Checks how the SNMP utility library and the extension agent are bound to a machine and released
 * again. The shared state is BoundFunctions of the simulated machine: loaders add
 * "library::function" entries, and unloaders take out their own. The agent must be loaded before
 * its init and its queries can succeed, while GetMACAddressesBySNMP runs the whole sequence by
 * itself.
 */
#include "engine/identity/Snmp.h"

#include "engine/identity/NetworkIdentity.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

class SnmpBinding : public ::testing::Test {
protected:
    void SetUp() override {
        Machine.AddLibrary("snmpapi.dll", {"SnmpUtilOidCpy", "SnmpUtilMemFree"});
        Machine.AddLibrary("inetmib1.dll", {"SnmpExtensionInit", "SnmpExtensionQuery"});
        Machine.Interfaces = {{6, std::string("\x00\x0c\x29\x3a\x5b\x7c", 6)}};
        // An entry of another library, so the tests can see that unloading leaves foreign bindings
        // alone.
        Machine.BoundFunctions = {"netapi32.dll::NetUserGetInfo"};
    }

    bool Bound(const std::string& name) {
        const auto& names = Machine.BoundFunctions;
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Gives no answer once the agent is unloaded, which makes it a probe for a usable binding.
    bool AgentAnswers() {
        std::vector<TSnmpVarBind> list(1);
        list[0].Name = {1, 3, 6, 1, 2, 1, 2, 1};
        return ExtensionAgentGetNext(Machine, list);
    }

    TSimulatedMachine Machine;
};

} // namespace

// Functions that are not offered are passed over: even a snmpapi.dll with no functions loads, and
// only a missing library fails.
TEST_F(SnmpBinding, UtilityLibraryLoadsWithWhicheverFunctionsItOffers) {
    EXPECT_TRUE(LoadSnmpApi(Machine));
    EXPECT_TRUE(Bound("snmpapi.dll::SnmpUtilOidCpy"));
    EXPECT_TRUE(Bound("snmpapi.dll::SnmpUtilMemFree"));
    EXPECT_FALSE(Bound("snmpapi.dll::SnmpUtilOidAppend"));

    TSimulatedMachine bare;
    bare.AddLibrary("snmpapi.dll", {});
    EXPECT_TRUE(LoadSnmpApi(bare));
    TSimulatedMachine none;
    EXPECT_FALSE(LoadSnmpApi(none));
}

TEST_F(SnmpBinding, AgentNeedsItsInitFunction) {
    EXPECT_FALSE(LoadExtensionAgent(Machine, "other.dll"));
    EXPECT_TRUE(LoadExtensionAgent(Machine, "inetmib1.dll"));
    EXPECT_TRUE(ExtensionAgentInit(Machine));
    EXPECT_TRUE(AgentAnswers());

    TSimulatedMachine noInit;
    noInit.AddLibrary("inetmib1.dll", {"SnmpExtensionQuery"});
    EXPECT_FALSE(LoadExtensionAgent(noInit, "inetmib1.dll"));
    EXPECT_FALSE(ExtensionAgentInit(noInit));
}

TEST_F(SnmpBinding, LoadersReturnAtOnceWhenAlreadyBound) {
    ASSERT_TRUE(LoadSnmpApi(Machine));
    ASSERT_TRUE(LoadExtensionAgent(Machine, "inetmib1.dll"));
    const std::vector<std::string> bound = Machine.BoundFunctions;
    // With the libraries gone a fresh load would fail, so success and an unchanged list show that
    // the loaders stopped at the existing bindings.
    Machine.Libraries.clear();
    EXPECT_TRUE(LoadSnmpApi(Machine));
    EXPECT_TRUE(LoadExtensionAgent(Machine, "inetmib1.dll"));
    EXPECT_EQ(Machine.BoundFunctions, bound);
}

TEST_F(SnmpBinding, UnloadingForgetsOnlyItsOwnFunctions) {
    ASSERT_TRUE(LoadSnmpApi(Machine));
    ASSERT_TRUE(LoadExtensionAgent(Machine, "inetmib1.dll"));
    UnloadExtensionAgent(Machine);
    EXPECT_FALSE(AgentAnswers());
    EXPECT_FALSE(ExtensionAgentInit(Machine));
    EXPECT_TRUE(Bound("snmpapi.dll::SnmpUtilOidCpy"));
    UnloadSnmpApi(Machine);
    EXPECT_EQ(Machine.BoundFunctions, std::vector<std::string>{"netapi32.dll::NetUserGetInfo"});

    // The earlier binding must not let this load succeed once the library is gone.
    Machine.Libraries.erase("inetmib1.dll");
    EXPECT_FALSE(LoadExtensionAgent(Machine, "inetmib1.dll"));
}

TEST_F(SnmpBinding, InterfaceTableWalkLeavesNothingBound) {
    Machine.Interfaces.push_back({6, std::string("\x00\x50\x56\xc0\x00\x08", 6)});
    EXPECT_EQ(GetMACAddressesBySNMP(Machine), "00-0C-29-3A-5B-7C  00-50-56-C0-00-08");
    EXPECT_EQ(Machine.BoundFunctions, std::vector<std::string>{"netapi32.dll::NetUserGetInfo"});

    // The init fails after the agent has been bound, so this covers the release on the error path.
    Machine.SnmpInitSucceeds = false;
    EXPECT_EQ(GetMACAddressesBySNMP(Machine), "");
    EXPECT_EQ(Machine.BoundFunctions, std::vector<std::string>{"netapi32.dll::NetUserGetInfo"});
}
