/*
 * Finds a readable name for a sysfs device by climbing from its folder towards the root until a
 * PCI or USB device is met, with the driver's name as the fallback.
 */
#include "engine/platform/linux/LinuxHardwareNames.h"

#include "engine/platform/linux/LinuxDevicePciIds.h"
#include "engine/platform/linux/LinuxDeviceSysfs.h"

namespace quillery {

namespace fs = std::filesystem;

namespace {

// The product string alone when it already begins with the manufacturer.
std::string UsbDeviceName(const fs::path& device) {
    const std::string manufacturer = ReadAttribute(device / "manufacturer");
    const std::string product = ReadAttribute(device / "product");
    if (product.empty() || manufacturer.empty() || product.rfind(manufacturer, 0) == 0)
        return product.empty() ? manufacturer : product;
    return manufacturer + " " + product;
}

} // namespace

fs::path PciIdsFile() {
    for (const char* candidate : {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"}) {
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        std::error_code failure;
        if (fs::is_regular_file(candidate, failure))
            return candidate;
    }
    return {};
}

std::string SysfsDeviceName(const fs::path& device, const fs::path& idsFile) {
    const fs::path start = DeviceFolder(device);
    if (start.empty())
        return "";
    for (fs::path at = start; at.has_relative_path(); at = at.parent_path()) {
        const std::string subsystem = SubsystemOf(at);
        std::error_code failure;
        // A PCI match ends the search with whatever the name list gives; the driver name is not
        // tried after it.
        if (subsystem == "pci" && fs::exists(at / "vendor", failure)) {
            const std::uint32_t vendor = ReadHexAttribute(at / "vendor");
            return ReadPciNames(idsFile, {vendor}).Name(vendor, ReadHexAttribute(at / "device"));
        }
        // A USB interface folder has no idVendor, so the climb goes on to the device that owns it.
        if (subsystem == "usb" && fs::exists(at / "idVendor", failure)) {
            const std::string name = UsbDeviceName(at);
            if (!name.empty())
                return name;
            // Climbing past a nameless USB device would reach the hub or controller above and
            // return its name instead.
            break;
        }
    }
    return DeviceFolder(start / "driver").filename().string();
}

} // namespace quillery
