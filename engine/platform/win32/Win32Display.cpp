// The display: the device enumeration and the current mode of "user32.dll", bound at run time,
// and the current mode read from an information context on the display.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Library.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace quillery {

namespace {

const char* const User32 = "user32.dll";

// The device structure without its device ID and registry key, the form every system with the
// enumeration accepts.
constexpr DWORD ShortDisplayDeviceSize = offsetof(DISPLAY_DEVICEA, DeviceID);
static_assert(ShortDisplayDeviceSize == 168);
// The mode structure without a driver's private data.
constexpr WORD DisplayModeSize = sizeof(DEVMODEA);
static_assert(DisplayModeSize == 156);

using TEnumDisplayDevices = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);
using TEnumDisplaySettings = BOOL(WINAPI*)(LPCSTR, DWORD, DEVMODEA*);

// A text field of a system structure, which may fill the field without a terminator.
template <std::size_t N> std::string FieldText(const CHAR (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return std::string(field, length);
}

} // namespace

bool TWin32Machine::EnumDisplayDevices(const std::string& device, std::uint32_t index,
                                       TDisplayDevice& answer) {
    static const TEnumDisplayDevices enumerate =
        BindFunction<TEnumDisplayDevices>(FindLibrary(User32), "EnumDisplayDevicesA");
    if (enumerate == nullptr)
        return false;
    DISPLAY_DEVICEA found{};
    found.cb = ShortDisplayDeviceSize;
    if (!enumerate(device.empty() ? nullptr : device.c_str(), index, &found, 0))
        return false;
    answer.DeviceName = FieldText(found.DeviceName);
    answer.DeviceString = FieldText(found.DeviceString);
    answer.StateFlags = found.StateFlags;
    return true;
}

std::optional<TDisplayMode> TWin32Machine::DisplayDeviceCaps() {
    const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&::DeleteDC)> context(
        ::CreateICA("DISPLAY", nullptr, nullptr, nullptr), &::DeleteDC);
    if (context == nullptr)
        return std::nullopt;
    TDisplayMode mode;
    mode.Width = ::GetDeviceCaps(context.get(), HORZRES);
    mode.Height = ::GetDeviceCaps(context.get(), VERTRES);
    mode.BitsPerPixel = ::GetDeviceCaps(context.get(), BITSPIXEL);
    mode.Frequency = ::GetDeviceCaps(context.get(), VREFRESH);
    return mode;
}

std::optional<TDisplayMode> TWin32Machine::EnumDisplaySettings() {
    static const TEnumDisplaySettings current =
        BindFunction<TEnumDisplaySettings>(FindLibrary(User32), "EnumDisplaySettingsA");
    if (current == nullptr)
        return std::nullopt;
    DEVMODEA settings{};
    settings.dmSize = DisplayModeSize;
    if (!current(nullptr, ENUM_CURRENT_SETTINGS, &settings))
        return std::nullopt;
    TDisplayMode mode;
    mode.Width = static_cast<std::int32_t>(settings.dmPelsWidth);
    mode.Height = static_cast<std::int32_t>(settings.dmPelsHeight);
    mode.BitsPerPixel = static_cast<std::int32_t>(settings.dmBitsPerPel);
    mode.Frequency = static_cast<std::int32_t>(settings.dmDisplayFrequency);
    return mode;
}

} // namespace quillery
