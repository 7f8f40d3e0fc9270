/*
 * Runs the collecting client's entry point against a simulated machine and compares its console
 * text. Run feeds the parameters to RunZevezez and returns what was printed, while GlobalInventory
 * shows whether collecting took place. The inventory, device classes and settings are
 * process-wide, so the fixture clears them after each test.
 */
#include "collect/CollectMain.h"

#include "engine/CollectInventory.h"
#include "engine/CollectSettings.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

const char* const Banner = "\n"
                           "Quillery 1.0 Inventory Client \n"
                           "\n"
                           "Hardware and software inventory for office networks.\n"
                           "https://www.quillery.example\n"
                           "support@quillery.example\n"
                           "\n";

const char* const Usage =
    "Usage: Zevezez.exe -f:folder -s:address[:port] [;address...] [filters]\n"
    "\n"
    "  Folder: folder where you want to store collected information;\n"
    "  Address: IP address or host name where you want to send collected information;\n"
    "  Filters: - to skip determination of some information. Available values:\n"
    "   -UserName -Windows -IP -MAC -Drives -HDSerials -Software -StartMenu -Desktop\n"
    "   -Processor -Memory -BIOS -Monitor -Display -Keyboard\n"
    "   -Mouse -FloppyDisk -CDROM -DiskDrive -TapeDrive -Net\n"
    "   -Modem -SoundCard -MEDIA -SCSIAdapter -1394 -MultiPortSerial\n"
    "   -MultiFunction -PCMCIA -MTD -SmartCardReader -Infrared -Battery\n"
    "   -HIDClass -MediumChanger -Image -LocalPrinter -NetPrinter\n"
    "\n"
    "  Examples:\n"
    "    Zevezez.exe -s:Admin01\n"
    "    Zevezez.exe -s:Admin01;Admin02:5555 -software\n"
    "    Zevezez.exe -f:a:\\\n";

class ZevezezFlow : public ::testing::Test {
protected:
    // Without this, an inventory left by one test would break the null checks of the next.
    void TearDown() override {
        GlobalInventory().reset();
        DeviceClassTable().Clear();
        CollectSettings() = TCollectSettings();
    }
    std::string Run(const std::vector<std::string>& parameters) {
        TStringConsole console;
        // The exit code is 0 for an invalid parameter as well; only the text tells the outcomes
        // apart.
        EXPECT_EQ(RunZevezez(parameters, Machine, console), 0);
        return console.Text;
    }
    TSimulatedMachine Machine;
};

} // namespace

TEST_F(ZevezezFlow, NoParametersPrintBannerAndUsageOnly) {
    EXPECT_EQ(Run({}), std::string(Banner) + Usage);
    EXPECT_EQ(GlobalInventory(), nullptr);
}

TEST_F(ZevezezFlow, AnInvalidParameterEndsTheRunAfterItsLine) {
    // The valid filter in front changes nothing: the run stops at the bad parameter before an
    // inventory is created.
    EXPECT_EQ(Run({"-software", "-xyz"}), std::string(Banner) + "Invalid parameter: -xyz\n");
    EXPECT_EQ(GlobalInventory(), nullptr);
}

TEST_F(ZevezezFlow, FiltersAloneCollectAndDeliverNothing) {
    // Between the semicolons there is no address, so the run has neither a folder nor a receiver.
    const std::string output = Run({"-software", "-s:;;"});
    EXPECT_EQ(output.substr(0, std::string(Banner).size()), Banner);
    const std::string rest = output.substr(std::string(Banner).size());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(rest.rfind("Collecting computer information...\n  User name\n", 0), 0u) << rest;
    // The "Sending..." heading appears even with no address and is followed directly by the end
    // message, while "Saving..." is missing because no folder was given.
    EXPECT_NE(rest.find("  Sound cards\n\nSending...\n\nOperation completed.\n"), std::string::npos)
        << rest;
    EXPECT_EQ(rest.find("Saving..."), std::string::npos);
}
