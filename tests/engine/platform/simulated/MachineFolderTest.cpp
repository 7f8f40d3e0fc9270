#include "engine/platform/simulated/MachineFolder.h"

#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quillery {
namespace {

namespace fs = std::filesystem;

class MachineFolder : public ::testing::Test {
protected:
    void WriteIni(const std::string& text) const { Scratch.Write("machine.ini", text); }

    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
};

TEST_F(MachineFolder, MachineIniAnswersTheSystemQueries) {
    WriteIni("[Identity]\r\nComputerName=WS-017\r\n[System]\r\nPhysicalMemory=536870912\r\n"
             "[Errors]\r\n5=Access is denied.\r\n"
             "[Folders]\r\n11=C:\\Start Menu\r\n16=C:\\Desktop\r\n");
    std::string error;
    const auto machine = LoadMachineFolder(Root.string(), error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->ComputerName().Name, "WS-017");
    EXPECT_EQ(machine->PhysicalMemory(), 536870912u);
    EXPECT_EQ(machine->SystemErrorMessage(5), "Access is denied.");
    EXPECT_EQ(machine->SpecialFolderPath(11), "C:\\Start Menu");
    EXPECT_EQ(machine->SpecialFolderPath(16), "C:\\Desktop");
    EXPECT_FALSE(machine->SpecialFolderPath(2).has_value());
}

TEST_F(MachineFolder, ValuesThatAreNoNumbersOrAddressesRefuseTheFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"[System]\r\nPhysicalMemory=lots\r\n", "PhysicalMemory is not a number: lots"},
        {"[Errors]\r\nfive=Access is denied.\r\n", "error code is not a number: five"},
        {"[Folders]\r\nStartMenu=C:\\Start Menu\r\n",
         "special folder id is not a number: StartMenu"},
        {"[Hosts]\r\nserver=10.0.0.300\r\n", "not an IPv4 address for server: 10.0.0.300"},
    };
    for (const auto& [ini, reason] : cases) {
        WriteIni(ini);
        std::string error;
        EXPECT_FALSE(LoadMachineFolder(Root.string(), error)) << ini;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

} // namespace
} // namespace quillery
