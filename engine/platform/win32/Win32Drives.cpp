// The Windows machine's drive letters and the devices that answer device requests. Drive
// queries run with the system's critical-error box kept away, so an empty floppy or card
// reader answers as an error instead of asking the user for a disk.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32ErrorMode.h"
#include "engine/platform/win32/Win32Library.h"

#include <utility>

namespace quillery {

namespace {

using TGetDiskFreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER,
                                          PULARGE_INTEGER);

// Bound at run time: the first systems of the Windows 95 family lack it.
TGetDiskFreeSpaceEx FreeSpaceQuery() {
    // Every Windows process has kernel32.dll loaded, so the module handle is enough and nothing
    // needs loading or releasing.
    return BindFunction<TGetDiskFreeSpaceEx>(::GetModuleHandleA("kernel32.dll"),
                                             "GetDiskFreeSpaceExA");
}

} // namespace

// One bit for each letter, starting with A: in bit 0; drives A: and C: alone give 1 + 4 = 5. A
// failed call gives 0.
std::uint32_t TWin32Machine::LogicalDrives() {
    return ::GetLogicalDrives();
}

std::uint32_t TWin32Machine::DriveType(const std::string& root) {
    const TQuietErrorMode quiet;
    return ::GetDriveTypeA(root.c_str());
}

// Lets a caller tell a system without the function from a drive that refused the query, as
// DiskFreeSpace returns no value for both.
bool TWin32Machine::HasDiskFreeSpaceEx() {
    return FreeSpaceQuery() != nullptr;
}

std::optional<TDiskFreeSpace> TWin32Machine::DiskFreeSpace(const std::string& root) {
    const TGetDiskFreeSpaceEx query = FreeSpaceQuery();
    if (query == nullptr)
        return std::nullopt;
    const TQuietErrorMode quiet;
    ULARGE_INTEGER freeToCaller{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER totalFree{};
    if (!query(root.c_str(), &freeToCaller, &total, &totalFree))
        return std::nullopt;
    // The first figure is what the calling user may still fill, which a disk quota can make
    // smaller than the free space of the whole volume. The latter is requested but not returned.
    return TDiskFreeSpace{static_cast<std::int64_t>(freeToCaller.QuadPart),
                          static_cast<std::int64_t>(total.QuadPart)};
}

std::optional<TVolumeInformation> TWin32Machine::VolumeInformation(const std::string& root) {
    const TQuietErrorMode quiet;
    char volumeName[MAX_PATH + 1] = {};
    char fileSystem[MAX_PATH + 1] = {};
    DWORD serial = 0;
    DWORD longestName = 0;
    DWORD flags = 0;
    if (!::GetVolumeInformationA(root.c_str(), volumeName, sizeof volumeName, &serial, &longestName,
                                 &flags, fileSystem, sizeof fileSystem))
        return std::nullopt;
    return TVolumeInformation{volumeName, serial, flags, fileSystem};
}

// The machine keeps ownership of the opened device in OpenDevices and the caller gets only the
// handle's number, to be passed to DeviceIoControl and finally to CloseDevice. On failure the
// error code is read before the quiet mode ends.
TDeviceOpen TWin32Machine::OpenDevice(const std::string& path, std::uint32_t access,
                                      std::uint32_t share, std::uint32_t disposition) {
    const TQuietErrorMode quiet;
    TSystemHandle device(
        ::CreateFileA(path.c_str(), access, share, nullptr, disposition, 0, nullptr));
    if (!device)
        return {false, 0, ::GetLastError()};
    // The number must be taken before the move below, which leaves the local object without a
    // handle.
    const auto handle = reinterpret_cast<TDeviceHandle>(device.Get());
    OpenDevices[handle] = std::move(device);
    return {true, handle, 0};
}

TDeviceRequest TWin32Machine::DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                              const std::string& input, std::size_t outputSize) {
    // Only handles that OpenDevice gave out and CloseDevice has not yet erased reach the system;
    // others are answered here as invalid.
    const auto open = OpenDevices.find(device);
    if (open == OpenDevices.end())
        return {false, "", ERROR_INVALID_HANDLE};
    std::string output(outputSize, '\0');
    DWORD returned = 0;
    // The system call takes a non-const input pointer, hence the cast. Empty buffers are passed as
    // null with size 0.
    void* in = input.empty() ? nullptr : const_cast<char*>(input.data());
    void* out = output.empty() ? nullptr : output.data();
    if (!::DeviceIoControl(open->second.Get(), code, in, static_cast<DWORD>(input.size()), out,
                           static_cast<DWORD>(output.size()), &returned, nullptr))
        return {false, "", ::GetLastError()};
    // Keeps just the bytes written: of 512 offered with 36 returned, 36 remain. The cap stops a
    // larger count from growing the text with zero bytes.
    output.resize(returned < output.size() ? returned : output.size());
    return {true, std::move(output), 0};
}

// Erasing the entry destroys its TSystemHandle, which closes the device. An unknown handle changes
// nothing.
void TWin32Machine::CloseDevice(TDeviceHandle device) {
    OpenDevices.erase(device);
}

} // namespace quillery
