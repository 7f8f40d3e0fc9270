#include "admin/core/HostNames.h"

#include "engine/platform/io/Socket.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

class HostNameComparison : public ::testing::Test {
protected:
    void SetUp() override {
        Machine.LocalHost = {true, "AdminPC", 0};
        Machine.Names->AddHost("AdminPC", {ParseDottedAddress("192.168.1.5")});
    }
    TSimulatedMachine Machine;
    THostNames Names;
};

TEST_F(HostNameComparison, LearnsTheLocalNameAndAddress) {
    Names.Init(Machine);
    EXPECT_EQ(Names.LocalHostName(), "AdminPC");
    EXPECT_EQ(Names.LocalIPAddress(), "192.168.1.5");
}

TEST_F(HostNameComparison, TheLocalComputerMatchesItselfUnderEveryName) {
    Names.Init(Machine);
    struct TCase {
        const char *A, *B;
        bool Same;
    };
    for (const TCase& c : {
             TCase{"localhost", "adminpc", true},
             TCase{"LOCALHOST", "127.0.0.1", true},
             TCase{"192.168.1.5", "AdminPC", true},
             TCase{"192.168.1.5", "localhost", true},
             TCase{"OtherPC", "otherpc", true},
             TCase{"10.0.0.1", "10.0.0.1", true},
             TCase{"OtherPC", "AdminPC", false},
             TCase{"10.0.0.1", "10.0.0.2", false},
             TCase{"127.0.0.2", "localhost", false},
             TCase{"", "AdminPC", false},
             TCase{"AdminPC", "", false},
             TCase{"", "", false},
         }) {
        EXPECT_EQ(Names.Compare(c.A, c.B), c.Same) << c.A << " / " << c.B;
        // Repeated with the sides exchanged, since the order must not matter.
        EXPECT_EQ(Names.Compare(c.B, c.A), c.Same) << c.B << " / " << c.A;
    }
}

TEST_F(HostNameComparison, WithoutAnAddressTheNameStillMatches) {
    // An empty resolver knows no address for AdminPC, so the address stays empty and only the name
    // identifies the computer.
    Machine.Names = std::make_shared<TSimulatedResolver>();
    Names.Init(Machine);
    EXPECT_EQ(Names.LocalIPAddress(), "");
    EXPECT_TRUE(Names.Compare("adminpc", "localhost"));
    EXPECT_FALSE(Names.Compare("192.168.1.5", "AdminPC"));
}

TEST_F(HostNameComparison, WithoutASocketLayerOnlyLocalhostIsLocal) {
    Machine.SocketLayerStarts = false;
    Names.Init(Machine);
    EXPECT_EQ(Names.LocalHostName(), "");
    EXPECT_TRUE(Names.Compare("localhost", "127.0.0.1"));
    // The local name was never learnt, so AdminPC is now treated as a foreign name.
    EXPECT_FALSE(Names.Compare("AdminPC", "localhost"));
}

TEST(HostNames, DottedAddressesAndNames) {
    EXPECT_EQ(THostNames::Get("10.0.0.1"), "10.0.0.1");
    EXPECT_EQ(THostNames::Get("AdminPC"), "AdminPC");
    // Three parts do not make a full dotted address, yet the text comes back unchanged like the
    // others.
    EXPECT_EQ(THostNames::Get("10.0.0"), "10.0.0");
}

} // namespace
} // namespace quillery
