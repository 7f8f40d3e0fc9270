// The report of a simulated machine that has every part, collected as the agent collects it and
// compared with its golden file byte for byte. The machine is the Wine suite's parity machine
// (tests/wine/fixtures/machine, completed as run-wine-tests completes it) with the answers a
// machine folder does not give: processor, BIOS, drives and a disk, display, printers, sound and
// network adapter.
#include "engine/CollectInventory.h"
#include "engine/platform/DiskIoctl.h"
#include "engine/platform/simulated/MachineFolder.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Scratch.h"

#include "processor/SimulatedCpu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::FixturePath;
using test_support::ReadFile;
using test_support::ReadFixture;
using test_support::SourcePath;

// A registry export as the system's editor writes it: UTF-16LE with byte order mark and CR LF,
// from UTF-8 text with LF.
std::string Utf16Export(std::string_view utf8) {
    std::string bytes = "\xFF\xFE";
    const auto unit = [&bytes](std::uint32_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (point == '\n')
            unit('\r');
        if (point >= 0x10000) {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            unit(point);
        }
    }
    return bytes;
}

// The parity machine's folder: the fixture folder, the shared registry exports, and the files
// of its C: drive.
void WriteParityMachine(const fs::path& folder) {
    const fs::path wine = SourcePath("tests/wine/fixtures");
    fs::copy(wine / "machine", folder, fs::copy_options::recursive);
    const std::string profiles = "files/C/Documents and Settings/";
    const std::string programs = profiles + "clerk3/Start Menu/Programs/";
    test_support::WriteTree(
        folder,
        {
            {"class.reg", ReadFixture("windows/class.reg")},
            {"enum.reg", ReadFixture("windows/enum.reg")},
            {"uninstall.reg", Utf16Export(ReadFile(wine / "uninstall.reg"))},
            {"software.reg", Utf16Export(ReadFile(wine / "machine" / "software.reg"))},
            {"files/C/Program Files/Acme/acmeview.exe", ReadFixture("windows/acmeview.exe")},
            {"files/C/windows/notepad.exe", ""},
            {programs + "Zubehör/Acme Viewer für Büro.lnk", ReadFixture("windows/acme.lnk")},
            {programs + "Notepad.lnk", ReadFixture("shortcuts/windows-folder.lnk")},
            {profiles + "All Users/Desktop/Read Me.lnk", ReadFixture("shortcuts/document.lnk")},
        });
}

// What a machine folder cannot describe, so that every section of the report is filled.
void CompleteHardware(TSimulatedMachine& machine) {
    test::SetVendor(machine, "GenuineIntel", 2);
    test::SetSignature(machine, 15, 2, 0, 0, 1u << 4);
    test::SetBrandString(machine, "      Intel(R) Pentium(R) 4 CPU 2.40GHz");
    machine.Processors = 2;
    const std::string system = "HARDWARE\\DESCRIPTION\\System";
    machine.RegistryData.SetString(TRegRoot::LocalMachine, system, "Identifier",
                                   "AT/AT COMPATIBLE");
    machine.RegistryData.SetMultiString(TRegRoot::LocalMachine, system, "SystemBiosVersion",
                                        {"DELL   - 7", "Phoenix ROM BIOS PLUS Version 1.10 A05"});
    machine.RegistryData.SetString(TRegRoot::LocalMachine, system, "SystemBiosDate", "01/15/08");
    machine.CounterTicksPerMillisecond = 2'400'000;
    machine.Drives = {
        {'A', 2, std::nullopt, std::nullopt},
        {'C', 3, TDiskFreeSpace{12'884'901'888, 42'949'672'960},
         TVolumeInformation{"SYSTEM", 0x1234ABCD, 0x1F, "NTFS"}},
        {'D', 5, std::nullopt, std::nullopt},
        {'F', 4, TDiskFreeSpace{1'073'741'824, 107'374'182'400},
         TVolumeInformation{"SHARE", 0x0BADF00D, 0x3, "NTFS"}},
    };
    machine.AddLibrary("user32.dll", {"EnumDisplayDevicesA", "EnumDisplaySettingsA"});
    machine.DisplayAdapters = {
        {{"\\\\.\\DISPLAY1", "RADEON 9200", 0x1 | 0x4},
         {{"\\\\.\\DISPLAY1\\Monitor0", "Plug and Play Monitor", 0x3}}},
    };
    machine.DisplaySettingsMode = TDisplayMode{1280, 1024, 32, 75};
    machine.Printers = std::vector<TPrinterInfo>{
        {"", "LPT1:", "HP LaserJet 4", 0x40},
        {"\\\\PRINTSERVER", "\\\\PRINTSERVER\\Colour", "Colour Laser", 0},
    };
    machine.WaveOutDevices = {"SB Live! Wave Device"};
    TSimulatedDevice disk;
    disk.Answer = [](std::uint32_t code, const std::string& input, std::size_t) {
        if (code != SmartRcvDriveData || input != SmartIdentifyInput(0))
            return TDeviceRequest{false, "", 87};
        return TDeviceRequest{true, SmartIdentifyOutput(IdentifyData("ST340016A", "3HS7ABCD")), 0};
    };
    machine.AddDevice("\\\\.\\PhysicalDrive0", disk);
    machine.Lanas = {{0, 0, 0, std::string("\x00\x0C\x29\x4F\x8E\x35", 6)}};
}

TEST(SimulatedMachineReport, EveryPartOfTheMachineIsInTheGoldenReport) {
    const test_support::TScratchFolder scratch;
    WriteParityMachine(scratch / "machine");
    std::string error;
    const auto machine = LoadMachineFolder((scratch / "machine").string(), error);
    ASSERT_TRUE(machine) << error;
    CompleteHardware(*machine);

    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    TCollectSettings settings;
    settings.ScanStartMenu = settings.ScanDesktop = settings.RootDevices = true;
    TInventory inventory;
    CollectInventoryInto(inventory, settings, classes, *machine, [](const std::string&) {});
    EXPECT_TRUE(
        test_support::MatchesGolden(inventory.RenderReport(), "engine/SimulatedMachineReport.ini"));
}

} // namespace
} // namespace quillery
