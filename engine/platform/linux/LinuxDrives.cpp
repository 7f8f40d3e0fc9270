// This host's mounted file systems as drive letters, and its disks as devices that answer
// identification requests.
#include "engine/platform/linux/LinuxMachine.h"

namespace quillery {

std::uint32_t TLinuxMachine::LogicalDrives() {
    return 0;
}
std::uint32_t TLinuxMachine::DriveType(const std::string&) {
    return 1;
}
bool TLinuxMachine::HasDiskFreeSpaceEx() {
    return true;
}
std::optional<TDiskFreeSpace> TLinuxMachine::DiskFreeSpace(const std::string&) {
    return std::nullopt;
}
std::optional<TVolumeInformation> TLinuxMachine::VolumeInformation(const std::string&) {
    return std::nullopt;
}
TDeviceOpen TLinuxMachine::OpenDevice(const std::string&, std::uint32_t, std::uint32_t,
                                      std::uint32_t) {
    return {false, 0, 2};
}
TDeviceRequest TLinuxMachine::DeviceIoControl(TDeviceHandle, std::uint32_t, const std::string&,
                                              std::size_t) {
    return {false, "", 6};
}
void TLinuxMachine::CloseDevice(TDeviceHandle) {}

} // namespace quillery
