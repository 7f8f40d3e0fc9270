// Batteries of the computer itself; the batteries of wireless mice and keyboards are not
// the computer's batteries.
#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxDeviceTree.h"
#include "util/StringUtils.h"

namespace quillery {

std::vector<THostDevice> FindBatteries(const std::filesystem::path& sysfs) {
    std::vector<THostDevice> devices;
    for (const std::filesystem::path& entry : ListFolder(sysfs / "class" / "power_supply")) {
        // A supply without a readable scope gives an empty text here and so counts as the
        // computer's own.
        if (ReadAttribute(entry / "type") != "Battery" ||
            ReadAttribute(entry / "scope") == "Device")
            continue;
        const std::filesystem::path parent = DeviceFolder(entry / "device");
        // The virtual test looks at the supply itself, the bus name at the device behind it; a
        // parent on the "acpi" bus gives "ACPI".
        std::string bus = IsVirtualDevice(sysfs, entry) ? "Root" : UpperAscii(SubsystemOf(parent));
        if (bus.empty())
            bus = "POWER";
        // The parent's folder name serves as the id, and the supply's own entry name, such as
        // "BAT0", tells instances apart.
        const std::string deviceId = parent.empty() ? "Battery" : parent.filename().string();
        devices.push_back({"Battery", bus, deviceId, entry.filename().string(), "Battery",
                           JoinNames(ReadAttribute(entry / "manufacturer"),
                                     ReadAttribute(entry / "model_name"))});
    }
    return devices;
}

} // namespace quillery
