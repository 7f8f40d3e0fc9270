// This host's mounted file systems as drive letters, and its disks as devices that answer
// identification requests.
#include "engine/platform/DiskIoctl.h"
#include "engine/platform/io/File.h"
#include "engine/platform/io/posix/SystemError.h"
#include "engine/platform/linux/LinuxDriveIdentity.h"
#include "engine/platform/linux/LinuxDriveMounts.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "util/StringUtils.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <utility>

namespace quillery {

namespace {

// The answer for a root that has no drive behind it.
constexpr std::uint32_t DriveNoRootDir = 1;

// The Windows error numbers that callers of the device functions expect. A disk that fails to open
// is the exception: OpenDevice passes on the code from OpenDisk.
constexpr std::uint32_t ErrorInvalidFunction = 1;
constexpr std::uint32_t ErrorFileNotFound = 2;
constexpr std::uint32_t ErrorInvalidHandle = 6;
constexpr std::uint32_t ErrorInvalidParameter = 87;
constexpr std::uint32_t ErrorInsufficientBuffer = 122;

const char* const SysRoot = "/sys";
const char* const UdevRoot = "/run/udev/data";

// The number of "\\.\PhysicalDrive<n>", case ignored; none for any other path.
std::optional<std::size_t> PhysicalDriveNumber(const std::string& path) {
    const std::string prefix = "\\\\.\\physicaldrive";
    // One to three characters may follow the prefix, so the number stays below 1000 and cannot
    // overflow.
    if (path.size() <= prefix.size() || path.size() > prefix.size() + 3)
        return std::nullopt;
    if (!SameTextAscii(std::string_view(path).substr(0, prefix.size()), prefix))
        return std::nullopt;
    std::size_t number = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9')
            return std::nullopt;
        // "12" is built as 1, then 1 * 10 + 2.
        number = number * 10 + static_cast<std::size_t>(path[i] - '0');
    }
    return number;
}

// The disk's block device node, opened for reading without waiting for a medium. Its error
// number is the system's, as this backend's messages are the system's own.
Result<TFile> OpenDisk(const std::string& disk) {
    const std::string path = "/dev/" + disk;
    // TFile takes the descriptor over at once, so the early returns below need no close of their
    // own. O_CLOEXEC keeps the descriptor out of programs started later.
    TFile node(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!node.IsOpen())
        return SystemError("open " + path);
    struct stat info {};
    // The check is made on the open descriptor, not the path, so it describes the very node that
    // will be used.
    if (::fstat(static_cast<int>(node.NativeHandle()), &info) != 0 || !S_ISBLK(info.st_mode))
        return TError{ENODEV, "open " + path + ": not a block device"};
    return node;
}

// The identification data of an open disk: its own where it answers with a model, else laid
// out from what sysfs knows.
std::string IdentifyDataOf(int descriptor, const std::string& disk) {
    if (TakesAtaPassThrough(disk)) {
        const auto data = AtaIdentify(descriptor);
        // An answer with an empty model counts as no answer, and the sysfs data is used instead.
        if (data && !IdentifyModel(*data).empty())
            return *data;
    }
    return SysfsIdentifyData(SysRoot, UdevRoot, disk);
}

// Creates the state on first use, so every drive method can start with it and none depends on
// another having run before.
template <typename T> T& Made(std::shared_ptr<T>& state) {
    if (!state)
        state = std::make_shared<T>();
    return *state;
}

} // namespace

// What the drive methods remember between calls. The two parts live separately: refreshing the
// letters leaves open disks alone.
struct TLinuxMachine::TDriveState {
    struct TOpenDisk {
        TFile Node;
        // Kept because later requests bring only the handle, while the sysfs lookup needs the
        // disk's name.
        std::string Name;
    };

    // The letters as the last drive mask found them.
    std::optional<std::vector<TLinuxDrive>> Letters;
    // Open disks by handle (the descriptor), closed when the caller closes them or, at the
    // latest, with the machine.
    std::map<TDeviceHandle, TOpenDisk> OpenDisks;

    // Reads the mounts only if no list exists yet; after that the same list answers until
    // LogicalDrives replaces it.
    const std::vector<TLinuxDrive>& Drives() {
        if (!Letters)
            Letters = ReadHostDrives();
        return *Letters;
    }

    // Only the first character counts, in either case, so "c:" and "C:\" find the same drive. The
    // pointer leads into Letters and is valid only until LogicalDrives reads the mounts again.
    const TLinuxDrive* Find(const std::string& root) {
        if (root.empty())
            return nullptr;
        const char letter = UpperAsciiChar(root[0]);
        for (const TLinuxDrive& drive : Drives())
            if (drive.Letter == letter)
                return &drive;
        return nullptr;
    }
};

std::uint32_t TLinuxMachine::LogicalDrives() {
    TDriveState& state = Made(DriveState);
    // Always reads afresh, which makes this the call that picks up new or removed mounts for the
    // other methods.
    state.Letters = ReadHostDrives();
    std::uint32_t mask = 0;
    // Bit 0 is A, so drives C and D give 4 + 8 = 12.
    for (const TLinuxDrive& drive : *state.Letters)
        mask |= 1u << (drive.Letter - 'A');
    return mask;
}

std::uint32_t TLinuxMachine::DriveType(const std::string& root) {
    const TLinuxDrive* drive = Made(DriveState).Find(root);
    return drive ? drive->Type : DriveNoRootDir;
}

bool TLinuxMachine::HasDiskFreeSpaceEx() {
    return true;
}

std::optional<TDiskFreeSpace> TLinuxMachine::DiskFreeSpace(const std::string& root) {
    const TLinuxDrive* drive = Made(DriveState).Find(root);
    struct statvfs info {};
    // The null test must come first, as the mount point is read through the pointer.
    if (!drive || ::statvfs(drive->MountPoint.c_str(), &info) != 0)
        return std::nullopt;
    // f_frsize is the unit both block counts are given in. Widening before the multiplication
    // keeps large volumes exact: 2,000,000 blocks of 4096 bytes are 8,192,000,000 bytes, more than
    // 32 bits hold. f_bavail counts what ordinary users may still fill, without the blocks
    // reserved for root.
    const auto unit = static_cast<std::int64_t>(info.f_frsize);
    return TDiskFreeSpace{static_cast<std::int64_t>(info.f_bavail) * unit,
                          static_cast<std::int64_t>(info.f_blocks) * unit};
}

// Answers from the remembered drive entry without asking the file system, so it reflects the last
// reading of the mounts.
std::optional<TVolumeInformation> TLinuxMachine::VolumeInformation(const std::string& root) {
    constexpr std::uint32_t VolumeIsCompressed = 0x8000;
    const TLinuxDrive* drive = Made(DriveState).Find(root);
    if (!drive)
        return std::nullopt;
    TVolumeInformation volume;
    volume.Serial = drive->Serial;
    volume.FileSystemFlags = drive->Compressed ? VolumeIsCompressed : 0;
    volume.FileSystemName = drive->FileSystemName;
    return volume;
}

// The three unnamed arguments have no effect: whatever access is asked for, the disk is opened for
// reading only.
TDeviceOpen TLinuxMachine::OpenDevice(const std::string& path, std::uint32_t, std::uint32_t,
                                      std::uint32_t) {
    const auto number = PhysicalDriveNumber(path);
    if (!number)
        return {false, 0, ErrorFileNotFound};
    // The drive number is an index into this list: with sda and sdb present, PhysicalDrive1 is
    // sdb. The list is read again on each open, so the same number can mean another disk after one
    // is added or removed.
    const std::vector<std::string> disks = WholeDisks(SysRoot);
    if (*number >= disks.size())
        return {false, 0, ErrorFileNotFound};
    Result<TFile> node = OpenDisk(disks[*number]);
    if (!node)
        return {false, 0, static_cast<std::uint32_t>(node.Error().Code)};
    // The handle has to be taken before the node is moved into the map. It is the descriptor
    // number, which the system gives to one open file at a time, so it cannot collide with a disk
    // still open.
    const TDeviceHandle handle = node.Value().NativeHandle();
    Made(DriveState).OpenDisks[handle] = {std::move(node.Value()), disks[*number]};
    return {true, handle, 0};
}

// Checks run from the handle to the control code, the input, the output size and the drive
// command, and the first that fails decides the error. The disk is read only once all have passed.
TDeviceRequest TLinuxMachine::DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                              const std::string& input, std::size_t outputSize) {
    const auto& open = Made(DriveState).OpenDisks;
    const auto disk = open.find(device);
    if (disk == open.end())
        return {false, "", ErrorInvalidHandle};
    if (code != SmartRcvDriveData)
        return {false, "", ErrorInvalidFunction};
    const auto fields = ParseSmartInput(input);
    if (!fields)
        return {false, "", ErrorInvalidParameter};
    if (outputSize < SmartOutputSize)
        return {false, "", ErrorInsufficientBuffer};
    if (fields->Command != AtaIdentifyDevice)
        return {false, "", ErrorInvalidFunction};
    return {true, SmartIdentifyOutput(IdentifyDataOf(static_cast<int>(device), disk->second.Name)),
            0};
}

// Removing the entry destroys its TFile, which closes the disk. An unknown handle removes nothing.
void TLinuxMachine::CloseDevice(TDeviceHandle device) {
    Made(DriveState).OpenDisks.erase(device);
}

} // namespace quillery
