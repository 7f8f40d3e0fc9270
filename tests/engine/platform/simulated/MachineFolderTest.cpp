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

    // The folder's machine; a folder that does not load fails the test with the reason.
    std::unique_ptr<TSimulatedMachine> Load() const {
        std::string error;
        auto machine = LoadMachineFolder(Root.string(), error);
        EXPECT_TRUE(machine) << error;
        return machine;
    }

    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
};

TEST_F(MachineFolder, MachineIniAnswersTheSystemQueries) {
    WriteIni("[Identity]\r\nComputerName=WS-017\r\n[System]\r\nPhysicalMemory=536870912\r\n"
             "[Errors]\r\n5=Access is denied.\r\n"
             "[Folders]\r\n11=C:\\Start Menu\r\n16=C:\\Desktop\r\n");
    const auto machine = Load();
    ASSERT_TRUE(machine);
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

// Descriptions are written by hand: comments, indentation, lower-case names, blanks around the
// values and sections given twice all read as their author meant.
TEST_F(MachineFolder, HandWrittenLayoutsReadAsMeant) {
    WriteIni("; a comment, also with key=value in it\n"
             "[identity]\n"
             "  computername =  WS-017 \t\n"
             "  ; UserName=commented out\n"
             "  [System]\n"
             "  PhysicalMemory = 536870912\n"
             "[Errors]\n"
             "5=Access is denied.\n"
             "[Libraries]\n"
             "USER32.DLL = EnumDisplayDevicesA , EnumDisplaySettingsA\n"
             "[ERRORS]\n"
             "; 6=commented out\n"
             "2 = The system cannot find the file specified.\n"
             "5=Access denied, said again.\n"
             "[Hosts]\n"
             "server = 10.0.0.1 ; 10.0.0.2\n");
    const auto machine = Load();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->ComputerName().Name, "WS-017");
    EXPECT_EQ(machine->UserNames.back().Name, "user");
    EXPECT_EQ(machine->PhysicalMemory(), 536870912u);
    EXPECT_EQ(machine->SystemErrorMessage(2), "The system cannot find the file specified.");
    EXPECT_EQ(machine->SystemErrorMessage(5), "Access denied, said again.");
    EXPECT_TRUE(machine->FunctionAvailable("user32.dll", "EnumDisplaySettingsA"));
    EXPECT_EQ(machine->Resolver()->Resolve("SERVER").Addresses.size(), 2u);
}

} // namespace
} // namespace quillery
