/*
 * Runs the whole inventory collection against a simulated machine, directly and through forwarding
 * wrappers, and compares the results. Furnish fills the simulated machine, Collect turns one run
 * into a report and its progress texts, and the first test requires both to be equal with and
 * without wrappers. The second test overrides a single call and checks that its neighbours still
 * answer from the wrapped machine.
 */
#include "engine/platform/MachineWrapper.h"

#include "engine/CollectInventory.h"
#include "engine/platform/DiskIoctl.h"
#include "engine/platform/simulated/RegFile.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

// A machine with an answer for every step of the collection: registry exports of a real system,
// identity, NetBIOS and SNMP, a processor, drives and a disk, printers, display and sound.
void Furnish(TSimulatedMachine& machine) {
    // A failed assertion here leaves Furnish only, not the test that called it; that test goes on
    // with a partly filled machine, though it is marked as failed.
    for (const char* file : {"class.reg", "enum.reg", "uninstall.reg"}) {
        std::string error;
        ASSERT_TRUE(LoadRegFileFromPath(std::string(QUILLERY_FIXTURES) + "/windows/" + file,
                                        machine.RegistryData, error))
            << error;
    }
    machine.AddFile("C:\\Program Files\\Acme\\acmeview.exe", "");
    machine.Computer = {true, "WS-017", 0};
    machine.UserNames = {{true, "clerk3", 0}};
    machine.Accounts["clerk3"] = {0, "Clerk Three"};
    machine.AddLibrary("netapi32.dll", {"NetUserGetInfo"});
    machine.AddLibrary("user32.dll", {"EnumDisplayDevicesA", "EnumDisplaySettingsA"});
    machine.AddLibrary("snmpapi.dll", {"SnmpUtilOidCpy"});
    machine.AddLibrary("inetmib1.dll", {"SnmpExtensionInit", "SnmpExtensionQuery"});
    machine.MemoryBytes = 512ull * 1048576;
    machine.Names->AddHost("simulated", {0x1100000A});
    machine.Lanas = {{0, 0, 0, std::string("\x00\x0C\x29\x3A\x5B\x7C", 6), false}};
    machine.Interfaces = {{6, std::string("\x00\x0C\x29\x3A\x5B\x7D", 6)}};
    // The registers are given in the order EAX, EBX, ECX, EDX, but the vendor name is read from
    // EBX, EDX, ECX: "Genu", "ineI", "ntel".
    machine.CpuidLeaves[0] = {1, 0x756E6547, 0x6C65746E, 0x49656E69}; // "GenuineIntel"
    // Signature 0x0F29 is family 15, model 2, stepping 9, which the report shows as the Pentium 4
    // class.
    machine.CpuidLeaves[1] = {0x0F29, 0, 0, 0};
    // 2400000 ticks in a millisecond make a 2.4 GHz processor.
    machine.CounterTicksPerMillisecond = 2400000;
    // Drive D has neither free space nor volume information, so the collection also meets absent
    // answers.
    machine.Drives = {
        {'C', 3, TDiskFreeSpace{1000000, 4000000}, TVolumeInformation{"", 7, 0, "NTFS"}},
        {'D', 5, std::nullopt, std::nullopt}};
    machine.AddDevice(
        "\\\\.\\PhysicalDrive0",
        {0, [](std::uint32_t, const std::string&, std::size_t) {
             // The control code and input are ignored: whatever request is sent gets the same
             // identify answer.
             return TDeviceRequest{true, SmartIdentifyOutput(IdentifyData("ST380011A", "5JV1")), 0};
         }});
    machine.Printers = std::vector<TPrinterInfo>{{"", "LPT1:", "HP LaserJet 4", 0x40},
                                                 {"\\\\PRINTSRV", "", "Canon", 0}};
    machine.DisplayAdapters = {{{"\\\\.\\DISPLAY1", "RADEON 9200", 1}, {{"M", "LCD", 3}}}};
    machine.DeviceCaps = TDisplayMode{1024, 768, 32, 60};
    machine.DisplaySettingsMode = TDisplayMode{1024, 768, 32, 60};
    machine.WaveOutDevices = {"SB Live! Wave Device", std::nullopt};
}

struct TCollected {
    std::vector<std::string> Progress;
    std::string Report;
};

// Class table and inventory are made anew for each run, so nothing collected earlier can leak into
// the report being compared.
TCollected Collect(Machine& machine) {
    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    TInventory inventory;
    TCollected collected;
    CollectInventoryInto(
        inventory, TCollectSettings{}, classes, machine,
        [&collected](const std::string& text) { collected.Progress.push_back(text); });
    collected.Report = inventory.RenderReport();
    return collected;
}

// The registry asked through a registry wrapper as well.
class TRegistryWrappingMachine : public TMachineWrapper {
public:
    explicit TRegistryWrappingMachine(Machine& target)
        : TMachineWrapper(target), Wrapped(target.GetRegistry()) {}
    // Without this override the engine would not reach Wrapped, and the registry wrapper would go
    // untested.
    const Registry& GetRegistry() const override { return Wrapped; }

private:
    TRegistryWrapper Wrapped;
};

// Every answer the collection asks for passes through the wrappers unchanged.
TEST(MachineWrapper, CollectsTheSameReportAsTheWrappedMachine) {
    TSimulatedMachine direct;
    Furnish(direct);
    const TCollected expected = Collect(direct);
    // Looking for known lines first keeps the later comparison from passing on two reports that
    // are equal but lack the furnished data.
    for (const char* line :
         {"UserName=Clerk Three", "IPAddresses=10.0.0.17", "MACAddresses=00-0C-29-3A-5B-7C",
          "Name=Intel Pentium 4 class", "Name=ST380011A (Serial: 5JV1)", "Name=RADEON 9200",
          "Name=SB Live! Wave Device", "Name=\"LPT1:\" : HP LaserJet 4", "FileSystem=NTFS",
          "Name=Acme Viewer", "Width=1024"})
        EXPECT_NE(expected.Report.find(line), std::string::npos) << line;

    // Each wrapper gets its own furnished target, so a device left open in one run is not counted
    // against the other.
    TSimulatedMachine bareTarget;
    TSimulatedMachine registryTarget;
    Furnish(bareTarget);
    Furnish(registryTarget);
    TMachineWrapper bare(bareTarget);
    TRegistryWrappingMachine registry(registryTarget);
    // The engine is given Asked, while Target is kept beside it because the count of open devices
    // is read from the simulated machine itself.
    const struct {
        const char* Wrapper;
        Machine& Asked;
        const TSimulatedMachine& Target;
    } wrappers[] = {{"machine wrapper", bare, bareTarget},
                    {"registry wrapper", registry, registryTarget}};
    for (const auto& w : wrappers) {
        const TCollected through = Collect(w.Asked);
        EXPECT_EQ(through.Report, expected.Report) << w.Wrapper;
        EXPECT_EQ(through.Progress, expected.Progress) << w.Wrapper;
        // What the engine opened through the wrapper was closed on the wrapped machine.
        EXPECT_EQ(w.Target.OpenDevices(), 0) << w.Wrapper;
    }
}

// An override answers for its call alone; the rest still comes from the wrapped machine.
TEST(MachineWrapper, AnOverrideChangesOnlyItsOwnCall) {
    class TNamelessMachine : public TMachineWrapper {
    public:
        using TMachineWrapper::TMachineWrapper;
        TNamedResult ComputerName() override { return {false, "", 8}; }
    };
    TSimulatedMachine target;
    Furnish(target);
    // The override supplies just the error code; its text is stored in the target, so finding it
    // in the report shows that the message lookup was forwarded.
    target.ErrorMessages[8] = "Not enough storage.\r\n";
    TNamelessMachine machine(target);
    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    TInventory inventory;
    CollectInventoryInto(inventory, TCollectSettings{}, classes, machine,
                         [](const std::string&) {});
    // The line break that ends the message comes out as one blank, hence the blank before ". Error
    // code: 8".
    EXPECT_EQ(inventory.HostName, "Not enough storage. . Error code: 8");
    EXPECT_EQ(inventory.UserName, "Clerk Three");
    EXPECT_EQ(inventory.IPAddresses, "10.0.0.17");
}

} // namespace
} // namespace quillery
