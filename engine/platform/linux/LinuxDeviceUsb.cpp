// USB interfaces filed under device classes by their interface class; a USB device's disks,
// keyboards and mice are found through their block and input devices instead.
#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxDeviceTree.h"

namespace quillery {

namespace {

struct TUsbClass {
    const char* Identifier;
    const char* Description;
};

// By interface class and subclass as USB numbers them. Audio and video functions count once,
// by their control interface, not by their streaming interfaces.
TUsbClass ClassOfInterface(const std::filesystem::path& interface) {
    // Network adapters of any interface class, vendor-specific ones included.
    if (!ListFolder(interface / "net").empty())
        return {"Net", "USB network adapter"};
    const std::uint32_t interfaceClass = ReadHexAttribute(interface / "bInterfaceClass");
    const std::uint32_t subclass = ReadHexAttribute(interface / "bInterfaceSubClass");
    switch (interfaceClass) {
    case 0x01:
        return subclass == 0x01 ? TUsbClass{"MEDIA", "USB Audio Device"} : TUsbClass{"", ""};
    case 0x03:
        return {"HIDClass", "USB Input Device"};
    case 0x06:
        return subclass == 0x01 ? TUsbClass{"Image", "USB still image device"} : TUsbClass{"", ""};
    case 0x0B:
        return {"SmartCardReader", "USB smart card reader"};
    case 0x0E:
        return subclass == 0x01 ? TUsbClass{"Image", "USB Video Device"} : TUsbClass{"", ""};
    case 0xFE:
        return subclass == 0x02 ? TUsbClass{"Infrared", "USB infrared adapter"} : TUsbClass{"", ""};
    default:
        return {"", ""};
    }
}

// The manufacturer and product strings the device reports, the product alone when it
// already names the manufacturer.
std::string ProductName(const std::filesystem::path& device) {
    const std::string manufacturer = ReadAttribute(device / "manufacturer");
    const std::string product = ReadAttribute(device / "product");
    if (product.empty() || manufacturer.empty() || product.rfind(manufacturer, 0) == 0)
        return product;
    return manufacturer + " " + product;
}

} // namespace

std::vector<THostDevice> FindUsbDevices(const std::filesystem::path& sysfs) {
    std::vector<THostDevice> devices;
    for (const std::filesystem::path& entry : ListFolder(sysfs / "bus" / "usb" / "devices")) {
        // Interfaces are named "<device>:<configuration>.<interface>".
        if (entry.filename().string().find(':') == std::string::npos)
            continue;
        const std::filesystem::path interface = DeviceFolder(entry);
        if (interface.empty())
            continue;
        const TUsbClass usbClass = ClassOfInterface(interface);
        if (usbClass.Identifier[0] == '\0')
            continue;
        const std::filesystem::path device = interface.parent_path();
        THostDevice host;
        host.Class = usbClass.Identifier;
        host.Bus = "USB";
        host.DeviceId = "VID_" + Hex(ReadHexAttribute(device / "idVendor"), 4) + "&PID_" +
                        Hex(ReadHexAttribute(device / "idProduct"), 4) + "&MI_" +
                        Hex(ReadHexAttribute(interface / "bInterfaceNumber"), 2);
        host.Instance = device.filename().string();
        host.DeviceDesc = usbClass.Description;
        host.FriendlyName = ProductName(device);
        devices.push_back(std::move(host));
    }
    return devices;
}

} // namespace quillery
