// PCI devices filed under device classes by their class codes, named from pci.ids.
#include "engine/platform/linux/LinuxDevicePciIds.h"
#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxDeviceTree.h"

#include <array>

namespace quillery {

namespace {

constexpr int AnySubclass = -1;

// A class code (base class and subclass) and the device class it files under; an empty
// identifier leaves the device out (its Windows class, named in the comment, is not collected).
// Class codes without a rule (bridges, system peripherals, USB and SMBus controllers ...) are
// left out as well.
struct TPciClassRule {
    std::uint32_t Base;
    int Subclass;
    const char* Identifier;
};

// The first rule that fits a device decides.
constexpr std::array<TPciClassRule, 19> PciClassRules = {{
    {0x00, 0x01, "Display"},            // VGA-compatible device of before class codes
    {0x01, 0x01, ""},                   // IDE controller: HDC
    {0x01, 0x02, ""},                   // floppy disk controller: FDC
    {0x01, 0x05, ""},                   // ATA controller: HDC
    {0x01, 0x06, ""},                   // SATA controller: HDC
    {0x01, AnySubclass, "SCSIAdapter"}, // SCSI, RAID, SAS, NVM Express and other storage
    {0x02, AnySubclass, "Net"},
    {0x03, AnySubclass, "Display"},
    {0x04, 0x02, ""},             // computer telephony device
    {0x04, AnySubclass, "MEDIA"}, // audio, HD audio, video and other multimedia
    {0x06, 0x05, "PCMCIA"},       // PCMCIA bridge
    {0x06, 0x07, "PCMCIA"},       // CardBus bridge
    {0x07, 0x02, "MultiPortSerial"},
    {0x07, 0x03, "Modem"},
    {0x0C, 0x00, "1394"},        // FireWire (IEEE 1394)
    {0x0C, 0x04, "SCSIAdapter"}, // Fibre Channel
    {0x0D, 0x00, "Infrared"},    // IrDA
    {0x0D, 0x20, "Net"},         // 802.11a
    {0x0D, 0x21, "Net"},         // 802.11b
}};

const char* ClassOfCode(std::uint32_t classCode) {
    const std::uint32_t base = classCode >> 16 & 0xFF;
    const int subclass = static_cast<int>(classCode >> 8 & 0xFF);
    for (const TPciClassRule& rule : PciClassRules)
        if (rule.Base == base && (rule.Subclass == AnySubclass || rule.Subclass == subclass))
            return rule.Identifier;
    return "";
}

struct TPciDevice {
    std::string Slot;
    std::string Class;
    std::uint32_t Vendor = 0;
    std::uint32_t Device = 0;
    std::uint32_t SubVendor = 0;
    std::uint32_t SubDevice = 0;
    std::uint32_t Revision = 0;
};

} // namespace

std::vector<THostDevice> FindPciDevices(const std::filesystem::path& sysfs,
                                        const std::filesystem::path& pciIds) {
    std::vector<TPciDevice> found;
    std::set<std::uint32_t> vendors;
    for (const std::filesystem::path& folder : ListFolder(sysfs / "bus" / "pci" / "devices")) {
        TPciDevice device;
        device.Class = ClassOfCode(ReadHexAttribute(folder / "class"));
        if (device.Class.empty())
            continue;
        device.Slot = folder.filename().string();
        device.Vendor = ReadHexAttribute(folder / "vendor");
        device.Device = ReadHexAttribute(folder / "device");
        device.SubVendor = ReadHexAttribute(folder / "subsystem_vendor");
        device.SubDevice = ReadHexAttribute(folder / "subsystem_device");
        device.Revision = ReadHexAttribute(folder / "revision");
        vendors.insert(device.Vendor);
        found.push_back(std::move(device));
    }
    if (found.empty())
        return {};

    const TPciNames names = ReadPciNames(pciIds, vendors);
    std::vector<THostDevice> devices;
    for (const TPciDevice& device : found) {
        THostDevice host;
        host.Class = device.Class;
        host.Bus = "PCI";
        host.DeviceId = "VEN_" + Hex(device.Vendor, 4) + "&DEV_" + Hex(device.Device, 4) +
                        "&SUBSYS_" + Hex(device.SubDevice, 4) + Hex(device.SubVendor, 4) + "&REV_" +
                        Hex(device.Revision, 2);
        host.Instance = device.Slot;
        host.DeviceDesc = names.Name(device.Vendor, device.Device);
        devices.push_back(std::move(host));
    }
    return devices;
}

} // namespace quillery
