// Input devices filed as keyboards and mice by the events they can report.
#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxDeviceTree.h"

#include <cstdlib>
#include <sstream>

namespace quillery {

namespace {

// Event types and codes of the kernel's input interface.
constexpr std::size_t EventKey = 0x01;
constexpr std::size_t EventRelative = 0x02;
constexpr std::size_t EventAbsolute = 0x03;
constexpr std::size_t AxisX = 0x00;
constexpr std::size_t AxisY = 0x01;
constexpr std::size_t ButtonMouse = 0x110;
constexpr std::size_t ToolPen = 0x140;
// Keys from Escape to S; a device with all of them is a full keyboard.
constexpr std::size_t FirstKeyboardKey = 1;
constexpr std::size_t LastKeyboardKey = 31;

// Bus types that carry HID reports: USB, Bluetooth, I2C.
constexpr std::uint32_t BusUsb = 0x03;
constexpr std::uint32_t BusBluetooth = 0x05;
constexpr std::uint32_t BusI2c = 0x18;

// A capability bitmap: hexadecimal words of the kernel's word size, the highest first.
class TBitmap {
public:
    explicit TBitmap(const std::string& text) {
        std::istringstream words(text);
        std::string word;
        while (words >> word)
            Words.insert(Words.begin(), std::strtoul(word.c_str(), nullptr, 16));
    }

    bool Has(std::size_t bit) const {
        const std::size_t index = bit / WordBits;
        return index < Words.size() && (Words[index] >> (bit % WordBits) & 1UL) != 0;
    }

private:
    static constexpr std::size_t WordBits = sizeof(unsigned long) * 8;
    std::vector<unsigned long> Words; // the lowest first
};

struct TCapabilities {
    TBitmap Events;
    TBitmap Keys;
    TBitmap Relative;
    TBitmap Absolute;
};

bool IsKeyboard(const TCapabilities& device) {
    if (!device.Events.Has(EventKey))
        return false;
    for (std::size_t key = FirstKeyboardKey; key <= LastKeyboardKey; ++key)
        if (!device.Keys.Has(key))
            return false;
    return true;
}

// Mice, touchpads and absolute pointers such as a virtual machine's tablet: two axes and the
// mouse's first button. Pens, touch screens and joysticks are not mice.
bool IsMouse(const TCapabilities& device) {
    if (!device.Keys.Has(ButtonMouse))
        return false;
    if (device.Events.Has(EventRelative) && device.Relative.Has(AxisX) &&
        device.Relative.Has(AxisY))
        return true;
    return device.Events.Has(EventAbsolute) && device.Absolute.Has(AxisX) &&
           device.Absolute.Has(AxisY) && !device.Keys.Has(ToolPen);
}

std::string BusOf(const std::filesystem::path& sysfs, const std::filesystem::path& input) {
    if (IsVirtualDevice(sysfs, input))
        return "Root";
    const std::uint32_t bus = ReadHexAttribute(input / "id" / "bustype");
    return bus == BusUsb || bus == BusBluetooth || bus == BusI2c ? "HID" : "INPUT";
}

} // namespace

std::vector<THostDevice> FindInputDevices(const std::filesystem::path& sysfs) {
    std::vector<THostDevice> devices;
    for (const std::filesystem::path& entry : ListFolder(sysfs / "class" / "input")) {
        // The class also lists each device's handlers (event, mouse, js ...).
        if (entry.filename().string().rfind("input", 0) != 0)
            continue;
        const std::filesystem::path input = DeviceFolder(entry);
        if (input.empty())
            continue;
        const std::filesystem::path capabilities = input / "capabilities";
        const TCapabilities device{TBitmap(ReadAttribute(capabilities / "ev")),
                                   TBitmap(ReadAttribute(capabilities / "key")),
                                   TBitmap(ReadAttribute(capabilities / "rel")),
                                   TBitmap(ReadAttribute(capabilities / "abs"))};
        const std::string ids = "&VID_" + Hex(ReadHexAttribute(input / "id" / "vendor"), 4) +
                                "&PID_" + Hex(ReadHexAttribute(input / "id" / "product"), 4);
        const std::string name = ReadAttribute(input / "name");
        const std::string bus = BusOf(sysfs, input);
        // A combined device is both a keyboard and a mouse.
        if (IsKeyboard(device))
            devices.push_back(
                {"Keyboard", bus, "Keyboard" + ids, entry.filename().string(), "Keyboard", name});
        if (IsMouse(device))
            devices.push_back(
                {"Mouse", bus, "Mouse" + ids, entry.filename().string(), "Mouse", name});
    }
    return devices;
}

} // namespace quillery
