#include "engine/ExternalFunctions.h"

#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

using Lines = std::vector<std::string>;

class OptionalFunctions : public ::testing::Test {
protected:
    bool Bind(const std::string& library, const std::string& function) {
        return BindExternalFunction(Machine, library, function, Progress);
    }

    TSimulatedMachine Machine;
    Lines Reported;
    TProgress Progress = [this](const std::string& text) { Reported.push_back(text); };
};

TEST_F(OptionalFunctions, MissingLibraryAndFunctionAreReportedAndRetriedAtEachCall) {
    EXPECT_FALSE(Bind("user32.dll", "EnumDisplayDevices"));
    EXPECT_FALSE(Bind("user32.dll", "EnumDisplayDevices"));
    Machine.AddLibrary("user32.dll", {"EnumDisplaySettings"});
    EXPECT_FALSE(Bind("user32.dll", "EnumDisplayDevices"));
    Machine.AddLibrary("user32.dll", {"EnumDisplayDevices"});
    EXPECT_TRUE(Bind("user32.dll", "EnumDisplayDevices"));

    EXPECT_EQ(Reported, (Lines{"  Library not found: user32.dll", "  Library not found: user32.dll",
                               "  Function not found: user32.dll::EnumDisplayDevices"}));
    EXPECT_EQ(Machine.BoundFunctions, (Lines{"user32.dll::EnumDisplayDevices"}));
}

TEST_F(OptionalFunctions, BoundFunctionStaysBoundWithoutAnotherLookup) {
    Machine.AddLibrary("user32.dll", {"EnumDisplaySettings", "EnumDisplayDevices"});
    ASSERT_TRUE(Bind("user32.dll", "EnumDisplaySettings"));
    Machine.Libraries.clear();

    EXPECT_TRUE(Bind("user32.dll", "EnumDisplaySettings"));
    EXPECT_TRUE(Reported.empty());
    EXPECT_EQ(Machine.BoundFunctions, (Lines{"user32.dll::EnumDisplaySettings"}));
    // Another function of the same library is bound on its own.
    EXPECT_FALSE(Bind("user32.dll", "EnumDisplayDevices"));
    EXPECT_EQ(Reported, (Lines{"  Library not found: user32.dll"}));
}

TEST_F(OptionalFunctions, AccountQueryFailsWithoutAskingWhileItCannotBeBound) {
    Machine.Accounts["clerk3"] = {0, "Clara Clerk"};

    const TAccountInfo noLibrary = NetUserGetInfo(Machine, "clerk3", Progress);
    EXPECT_NE(noLibrary.Status, 0u);
    EXPECT_EQ(noLibrary.FullName, "");

    Machine.AddLibrary("netapi32.dll", {"NetUserEnum"});
    const TAccountInfo noFunction = NetUserGetInfo(Machine, "clerk3", Progress);
    EXPECT_NE(noFunction.Status, 0u);
    EXPECT_EQ(noFunction.FullName, "");

    Machine.AddLibrary("netapi32.dll", {"NetUserGetInfo"});
    const TAccountInfo bound = NetUserGetInfo(Machine, "clerk3", Progress);
    EXPECT_EQ(bound.Status, 0u);
    EXPECT_EQ(bound.FullName, "Clara Clerk");

    EXPECT_EQ(Reported, (Lines{"  Library not found: netapi32.dll",
                               "  Function not found: netapi32.dll::NetUserGetInfo"}));
}

TEST_F(OptionalFunctions, AccountQueryKeepsItsBinding) {
    Machine.AddLibrary("netapi32.dll", {"NetUserGetInfo"});
    Machine.Accounts["clerk3"] = {0, "Clara Clerk"};
    ASSERT_EQ(NetUserGetInfo(Machine, "clerk3", Progress).Status, 0u);
    Machine.Libraries.clear();

    EXPECT_EQ(NetUserGetInfo(Machine, "clerk3", Progress).FullName, "Clara Clerk");
    EXPECT_EQ(NetUserGetInfo(Machine, "nobody", Progress).Status, 2221u);
    EXPECT_TRUE(Reported.empty());
}

} // namespace
} // namespace quillery
