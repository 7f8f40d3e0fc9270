#include "engine/platform/linux/LinuxHardwareKeys.h"

#include "engine/hardware/HardwareInfo.h"
#include "engine/platform/linux/LinuxHardwareNames.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

using namespace quillery;
namespace fs = std::filesystem;

namespace {

const char* const PciIds = "# List of PCI ID's\n"
                           "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
                           "\t73bf  Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]\n"
                           "1af4  Red Hat, Inc.\n"
                           "\t1041  Virtio 1.0 network device\n"
                           "\t\t1af4 1100  QEMU Virtual Machine\n"
                           "\t1050  Virtio 1.0 GPU\n"
                           "8086  Intel Corporation\n"
                           "\t1533  I210 Gigabit Network Connection\n"
                           "C 02  Network controller\n";

// A sysfs-like tree in a temporary folder: device folders under "devices", linked from "class"
// and tied to their buses by "subsystem" and "driver" links, and a PCI name list beside it.
class TFakeHost {
public:
    TFakeHost() { Write(Ids(), PciIds); }

    fs::path Ids() const { return Root / "pci.ids"; }

    void Write(const fs::path& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }
    // A device folder below "devices" on a bus, with attributes written as sysfs writes them.
    fs::path Device(const std::string& path, const std::string& bus,
                    const std::vector<std::pair<std::string, std::string>>& attributes = {}) {
        const fs::path folder = Root / "devices" / path;
        fs::create_directories(folder);
        fs::create_directories(Root / "bus" / bus);
        fs::create_directory_symlink(Root / "bus" / bus, folder / "subsystem");
        for (const auto& [name, value] : attributes)
            Write(folder / name, value + "\n");
        return folder;
    }
    void Driver(const fs::path& device, const std::string& bus, const std::string& driver) {
        fs::create_directories(Root / "bus" / bus / "drivers" / driver);
        fs::create_directory_symlink(Root / "bus" / bus / "drivers" / driver, device / "driver");
    }
    // A class entry such as "class/net/eth0", linked to its device by "device".
    fs::path ClassEntry(const std::string& path, const std::optional<fs::path>& device,
                        const std::vector<std::pair<std::string, std::string>>& attributes) {
        const fs::path folder = Root / path;
        fs::create_directories(folder);
        if (device)
            fs::create_directory_symlink(*device, folder / "device");
        for (const auto& [name, value] : attributes)
            Write(folder / name, value + "\n");
        return folder;
    }

    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
};

} // namespace

TEST(LinuxHardwareNames, DevicesAreNamedByTheirPciOrUsbDeviceElseByTheirDriver) {
    TFakeHost host;
    const fs::path pci =
        host.Device("pci0000:00/0000:00:03.0", "pci", {{"vendor", "0x1af4"}, {"device", "0x1041"}});
    const fs::path virtio = host.Device("pci0000:00/0000:00:03.0/virtio2", "virtio");
    host.Driver(virtio, "virtio", "virtio_net");
    const fs::path unknown =
        host.Device("pci0000:00/0000:00:04.0", "pci", {{"vendor", "0x1af4"}, {"device", "0x10ff"}});
    host.Device(
        "pci0000:00/0000:00:14.0/usb1/1-2", "usb",
        {{"idVendor", "0bda"}, {"manufacturer", "Realtek"}, {"product", "USB 10/100/1000 LAN"}});
    const fs::path usbInterface = host.Device("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0", "usb");
    host.Driver(usbInterface, "usb", "r8152");
    host.Device("pci0000:00/0000:00:14.0/usb1/1-3", "usb", {{"idVendor", "0bda"}});
    const fs::path silentInterface = host.Device("pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0", "usb");
    host.Driver(silentInterface, "usb", "cdc_ether");
    const fs::path platform = host.Device("platform/ff540000.ethernet", "platform");
    host.Driver(platform, "platform", "rk_gmac-dwmac");
    const fs::path bare = host.Device("virtual/misc/thing", "misc");

    EXPECT_EQ(SysfsDeviceName(pci, host.Ids()), "Red Hat, Inc. Virtio 1.0 network device");
    EXPECT_EQ(SysfsDeviceName(virtio, host.Ids()), "Red Hat, Inc. Virtio 1.0 network device");
    EXPECT_EQ(SysfsDeviceName(unknown, host.Ids()), "Red Hat, Inc. Device 10ff");
    EXPECT_EQ(SysfsDeviceName(usbInterface, host.Ids()), "Realtek USB 10/100/1000 LAN");
    EXPECT_EQ(SysfsDeviceName(silentInterface, host.Ids()), "cdc_ether");
    EXPECT_EQ(SysfsDeviceName(platform, host.Ids()), "rk_gmac-dwmac");
    EXPECT_EQ(SysfsDeviceName(bare, host.Ids()), "");
    EXPECT_EQ(SysfsDeviceName(host.Root / "missing", host.Ids()), "");
}

TEST(LinuxHardwareKeys, TheBiosDescriptionComesFromDmi) {
    const struct {
        std::vector<std::pair<std::string, std::string>> Files;
        std::string Description;
    } cases[] = {
        {{{"sys_vendor", "LENOVO"},
          {"product_name", "20HRCTO1WW "},
          {"bios_vendor", "LENOVO"},
          {"bios_version", "N1MET31W (1.16 )"},
          {"bios_date", "03/10/2017"}},
         "LENOVO 20HRCTO1WW LENOVO N1MET31W (1.16 ) 03/10/2017"},
        {{{"product_name", "Standard PC (Q35 + ICH9, 2009)"},
          {"bios_version", "1.16.2-debian-1.16.2-1"}},
         "Standard PC (Q35 + ICH9, 2009) 1.16.2-debian-1.16.2-1 "},
        {{{"bios_date", "04/01/2014"}}, "04/01/2014"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        TFakeHost host;
        fs::create_directories(host.Root / "dmi");
        for (const auto& [name, value] : c.Files)
            host.Write(host.Root / "dmi" / name, value + "\n");
        TSimulatedMachine machine;
        AddBiosKeys(machine.RegistryData, host.Root / "dmi");
        EXPECT_EQ(GetBiosDescription(machine), c.Description);
    }
}

class LinuxVideoKeys : public ::testing::Test {
protected:
    // A DRM card on a PCI device, with one connector.
    void Card(const std::string& card, const std::string& slot, const std::string& device,
              bool bootVga, const std::string& connectorStatus,
              const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        std::vector<std::pair<std::string, std::string>> attributes = {
            {"vendor", "0x1002"}, {"device", device}, {"boot_vga", bootVga ? "1" : "0"}};
        attributes.insert(attributes.end(), extra.begin(), extra.end());
        const fs::path pci = Host.Device("pci0000:00/" + slot, "pci", attributes);
        const fs::path drm = Host.Device("pci0000:00/" + slot + "/drm/" + card, "drm");
        fs::create_directory_symlink(pci, drm / "device");
        fs::create_directories(Host.Root / "class" / "drm");
        fs::create_directory_symlink(drm, Host.Root / "class" / "drm" / card);
        const fs::path connector =
            Host.Device("pci0000:00/" + slot + "/drm/" + card + "/" + card + "-DP-1", "drm",
                        {{"status", connectorStatus}});
        fs::create_directory_symlink(connector, Host.Root / "class" / "drm" / (card + "-DP-1"));
    }
    TNameList PrimaryAdapter(bool withMemory) {
        TSimulatedMachine machine;
        AddVideoKeys(machine.RegistryData, Host.Root / "class" / "drm", Host.Ids());
        TNameList names;
        AddPrimaryAdapterMemory(machine, names, withMemory);
        return names;
    }

    TFakeHost Host;
};

TEST_F(LinuxVideoKeys, TheBootAdapterIsThePrimaryOneWithItsVideoMemory) {
    Card("card0", "0000:00:02.0", "0x1234", false, "connected");
    Card("card1", "0000:03:00.0", "0x73bf", true, "disconnected",
         {{"mem_info_vram_total", "268435456"}});
    EXPECT_EQ(PrimaryAdapter(true),
              (TNameList{"Advanced Micro Devices, Inc. [AMD/ATI] Navi 21 [Radeon RX 6800/6800 "
                         "XT / 6900 XT], 256Mb"}));
    EXPECT_EQ(PrimaryAdapter(false),
              (TNameList{"Advanced Micro Devices, Inc. [AMD/ATI] Navi 21 [Radeon RX 6800/6800 "
                         "XT / 6900 XT]"}));
}

TEST_F(LinuxVideoKeys, WithoutABootAdapterTheFirstWithAMonitorIsPrimary) {
    Card("card0", "0000:00:02.0", "0x1234", false, "disconnected");
    Card("card1", "0000:03:00.0", "0x73bf", false, "connected");
    EXPECT_EQ(PrimaryAdapter(true),
              (TNameList{"Advanced Micro Devices, Inc. [AMD/ATI] Navi 21 [Radeon RX 6800/6800 "
                         "XT / 6900 XT]"}));
}

// Four bytes cannot hold 4 GB or more, and an unknown size is left out.
TEST_F(LinuxVideoKeys, VideoMemoryIsOnlyGivenWhereItIsKnownAndFits) {
    Card("card0", "0000:03:00.0", "0x1234", true, "connected",
         {{"mem_info_vram_total", "17179869184"}});
    EXPECT_EQ(PrimaryAdapter(true),
              (TNameList{"Advanced Micro Devices, Inc. [AMD/ATI] Device 1234"}));
}

TEST_F(LinuxVideoKeys, NoCardMeansNoVideoKey) {
    TRegistryTree registry;
    AddVideoKeys(registry, Host.Root / "class" / "drm", Host.Ids());
    EXPECT_FALSE(registry.KeyExists(TRegRoot::LocalMachine, "HARDWARE\\DEVICEMAP\\VIDEO"));
}
