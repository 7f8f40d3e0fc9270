// The simulated machine's drive letters and the devices that answer device requests.
#include "engine/platform/simulated/SimulatedMachine.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

constexpr std::uint32_t FileNotFound = 2;
constexpr std::uint32_t InvalidHandle = 6;
constexpr std::uint32_t NotSupported = 50;

// Only the first character of the root counts, raised to upper case, so "c:\temp" finds the drive
// whose Letter is 'C'; a Letter stored in lower case is never matched. If two drives share a
// letter, the first one answers.
const TSimulatedDrive* FindDrive(const std::vector<TSimulatedDrive>& drives,
                                 const std::string& root) {
    if (root.empty())
        return nullptr;
    const char letter = UpperAsciiChar(root[0]);
    for (const TSimulatedDrive& drive : drives)
        if (drive.Letter == letter)
            return &drive;
    return nullptr;
}

} // namespace

std::uint32_t TSimulatedMachine::LogicalDrives() {
    std::uint32_t mask = 0;
    // Bit 0 stands for A, so drives C and D give 4 + 8 = 12. The range check keeps the shift
    // between 0 and 25.
    for (const TSimulatedDrive& drive : Drives)
        if (drive.Letter >= 'A' && drive.Letter <= 'Z')
            mask |= 1u << (drive.Letter - 'A');
    return mask;
}

std::uint32_t TSimulatedMachine::DriveType(const std::string& root) {
    const TSimulatedDrive* drive = FindDrive(Drives, root);
    // 1 is the Windows drive type for a root that does not exist.
    return drive ? drive->Type : 1;
}

std::optional<TDiskFreeSpace> TSimulatedMachine::DiskFreeSpace(const std::string& root) {
    const TSimulatedDrive* drive = FindDrive(Drives, root);
    return drive ? drive->Space : std::nullopt;
}

std::optional<TVolumeInformation> TSimulatedMachine::VolumeInformation(const std::string& root) {
    const TSimulatedDrive* drive = FindDrive(Drives, root);
    return drive ? drive->Volume : std::nullopt;
}

void TSimulatedMachine::AddDevice(const std::string& path, TSimulatedDevice device) {
    Devices[FoldAscii(path)] = std::move(device);
}

// Access, share and disposition are ignored; only the path and the device's OpenError decide the
// outcome.
TDeviceOpen TSimulatedMachine::OpenDevice(const std::string& path, std::uint32_t, std::uint32_t,
                                          std::uint32_t) {
    const auto found = Devices.find(FoldAscii(path));
    if (found == Devices.end())
        return {false, 0, FileNotFound};
    if (found->second.OpenError != 0)
        return {false, 0, found->second.OpenError};
    const TDeviceHandle handle = NextHandle++;
    // The handle keeps the device's key, not the device itself, so a device replaced through
    // AddDevice answers the next request on handles that are already open.
    OpenHandles[handle] = found->first;
    return {true, handle, 0};
}

TDeviceRequest TSimulatedMachine::DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                                  const std::string& input,
                                                  std::size_t outputSize) {
    const auto open = OpenHandles.find(device);
    if (open == OpenHandles.end())
        return {false, "", InvalidHandle};
    const TSimulatedDevice& target = Devices[open->second];
    // Calling an empty std::function would throw, so a device without an Answer can be opened but
    // refuses every request.
    if (!target.Answer)
        return {false, "", NotSupported};
    return target.Answer(code, input, outputSize);
}

void TSimulatedMachine::CloseDevice(TDeviceHandle device) {
    // Closing an unknown or already closed handle does nothing. Numbers come from a rising
    // counter, so a closed handle does not come to mean a later device.
    OpenHandles.erase(device);
}

} // namespace quillery
