/*
 * Turns the kernel's mount table into lettered drives. ParseMountInfo splits the text into
 * entries, and LetterDrives walks them, drops those that are hidden or that DriveTypeOf rates 0,
 * and letters the rest; ReadHostDrives runs both on the live system. The order of the entries
 * carries meaning, since it decides which mount hides another and which letter each gets, so
 * nothing may reorder them in between. Device details come from the given sysfs root, but mount
 * points are looked up on the running system.
 */
#include "engine/platform/linux/LinuxDriveMounts.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace quillery {

namespace {

namespace fs = std::filesystem;

// These are the codes stored in TLinuxDrive::Type. None is 0, which leaves 0 free for DriveTypeOf
// to mean "no storage".
constexpr std::uint32_t TypeRemovable = 2;
constexpr std::uint32_t TypeFixed = 3;
constexpr std::uint32_t TypeNetwork = 4;
constexpr std::uint32_t TypeCDROM = 5;

// File systems that hold data on a block device (or a pool of them).
const std::set<std::string, std::less<>> DiskFileSystems = {
    "bcachefs", "btrfs", "exfat",    "ext2",    "ext3", "ext4",  "f2fs",
    "fuseblk",  "hfs",   "hfsplus",  "iso9660", "jfs",  "msdos", "nilfs2",
    "ntfs",     "ntfs3", "reiserfs", "udf",     "vfat", "xfs",   "zfs"};
// Names must match in full, including the "fuse." part where the kernel reports one.
const std::set<std::string, std::less<>> NetworkFileSystems = {
    "9p", "afs", "ceph", "cifs", "fuse.sshfs", "fuse.glusterfs", "nfs", "nfs4", "smb3", "smbfs"};

// "\040" and the other octal escapes of mountinfo fields.
std::string Unescape(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow the backslash; a shorter or different tail is copied as
        // it stands.
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space, and "\134" gives 64 + 24 + 4 = 92,
            // the backslash itself.
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            // Skips the three digits; the loop's own step moves past the backslash.
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// An unreadable file gives an empty line, so a disk without a "removable" file counts as fixed.
std::string ReadFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The prefix is tested at the start of each option: "compress" matches "compress=zstd" and
// "compress-force=zstd", but not "nocompress".
bool HasOption(const std::string& options, std::string_view prefix) {
    std::istringstream in(options);
    std::string option;
    while (std::getline(in, option, ','))
        if (option.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

// The sysfs folder of the whole disk holding a mount's file system; empty when it has none.
fs::path WholeDiskFolder(const TMountEntry& mount, const fs::path& sysRoot) {
    std::error_code error;
    // The entry is a symbolic link named by device number. Resolving it gives the real device
    // folder, for 8:1 one ending in "sda/sda1", whose parent is the disk.
    fs::path folder =
        fs::canonical(sysRoot / "dev" / "block" /
                          (std::to_string(mount.Major) + ":" + std::to_string(mount.Minor)),
                      error);
    // Some file systems, btrfs among them, report an anonymous device number that has no entry
    // there, so the source path is tried instead.
    if (error && mount.Source.rfind("/dev/", 0) == 0) {
        const fs::path device = fs::canonical(mount.Source, error);
        // Resolving the source matters for links: "/dev/mapper/root" may point to "/dev/dm-0", and
        // sysfs knows only "dm-0". If it cannot be resolved, the last part of the path is used as
        // it is.
        const fs::path name = error ? fs::path(mount.Source).filename() : device.filename();
        folder = fs::canonical(sysRoot / "class" / "block" / name, error);
    }
    if (error)
        return {};
    // Only a partition's folder holds a "partition" file; a disk's own folder is returned
    // unchanged.
    if (fs::exists(folder / "partition", error))
        folder = folder.parent_path();
    return folder;
}

// The file system is checked before the device, so an ISO image mounted through a loop device is a
// CD-ROM too.
std::uint32_t BlockDriveType(const TMountEntry& mount, const fs::path& sysRoot) {
    if (mount.FileSystem == "iso9660")
        return TypeCDROM;
    const fs::path disk = WholeDiskFolder(mount, sysRoot);
    // A storage file system with no single disk behind it, such as a zfs pool, counts as fixed.
    if (disk.empty())
        return TypeFixed;
    // Catches discs with other file systems, for example udf in "sr0".
    if (disk.filename().string().rfind("sr", 0) == 0)
        return TypeCDROM;
    return ReadFirstLine(disk / "removable") == "1" ? TypeRemovable : TypeFixed;
}

// The drive type of a mount; 0 for a mount that is no storage.
std::uint32_t DriveTypeOf(const TMountEntry& mount, const fs::path& sysRoot) {
    // Network mounts are decided before the directory check below, so that check never touches a
    // remote server.
    if (NetworkFileSystems.count(mount.FileSystem) != 0)
        return TypeNetwork;
    const bool disk = DiskFileSystems.count(mount.FileSystem) != 0;
    // In a container the root is often an overlay and the only storage to show. Overlays mounted
    // elsewhere are left out.
    const bool containerRoot = mount.FileSystem == "overlay" && mount.MountPoint == "/";
    if (!disk && !containerRoot)
        return 0;
    // A bind-mounted single file is no drive.
    std::error_code error;
    if (!fs::is_directory(mount.MountPoint, error))
        return 0;
    return disk ? BlockDriveType(mount, sysRoot) : TypeFixed;
}

} // namespace

std::vector<TMountEntry> ParseMountInfo(std::string_view text) {
    std::vector<TMountEntry> mounts;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::vector<std::string> fields;
        // Splitting at white space works because the kernel escapes spaces inside paths; Unescape
        // must therefore come after the split.
        for (std::string field; in >> field;)
            fields.push_back(field);
        // The number of optional fields before the "-" varies, so the later fields are counted
        // from it. In "29 1 8:2 / / rw shared:1 - ext4 /dev/sda2 rw" it is field 7, with type,
        // source and super options after it. Without a "-" the second distance is 0 and the line
        // is skipped.
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        if (separator - fields.begin() < 6 || fields.end() - separator < 3)
            continue;
        TMountEntry mount;
        const std::string& device = fields[2];
        const std::size_t colon = device.find(':');
        if (colon == std::string::npos)
            continue;
        // strtoul stops at the colon: "8:2" gives 8 here, and 2 from the text after the colon.
        mount.Major = static_cast<std::uint32_t>(std::strtoul(device.c_str(), nullptr, 10));
        mount.Minor =
            static_cast<std::uint32_t>(std::strtoul(device.c_str() + colon + 1, nullptr, 10));
        mount.Root = Unescape(fields[3]);
        mount.MountPoint = Unescape(fields[4]);
        mount.Options = fields[5];
        mount.FileSystem = separator[1];
        mount.Source = Unescape(separator[2]);
        if (fields.end() - separator > 3)
            mount.SuperOptions = separator[3];
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

// Device 8:1 becomes 0x00800001 and 259:3 becomes 0x10300003. Bits beyond 12 for the major and 20
// for the minor are cut off.
std::uint32_t VolumeSerialOf(std::uint32_t major, std::uint32_t minor) {
    return (major & 0xFFF) << 20 | (minor & 0xFFFFF);
}

std::vector<TLinuxDrive> LetterDrives(const std::vector<TMountEntry>& mounts,
                                      const fs::path& sysRoot) {
    std::vector<TLinuxDrive> drives;
    char letter = 'C';
    // Letters C to Z allow 24 drives; further mounts are ignored.
    for (std::size_t i = 0; i < mounts.size() && letter <= 'Z'; ++i) {
        const TMountEntry& mount = mounts[i];
        // A later mount on the same folder hides this one.
        const bool hidden = std::any_of(
            mounts.begin() + static_cast<std::ptrdiff_t>(i) + 1, mounts.end(),
            [&](const TMountEntry& later) { return later.MountPoint == mount.MountPoint; });
        if (hidden)
            continue;
        const std::uint32_t type = DriveTypeOf(mount, sysRoot);
        if (type == 0)
            continue;
        TLinuxDrive drive;
        // The letter moves on only for a mount that is kept, so skipped mounts leave no gaps.
        drive.Letter = letter++;
        drive.Type = type;
        drive.MountPoint = mount.MountPoint;
        drive.FileSystemName = UpperAscii(mount.FileSystem);
        drive.Serial = VolumeSerialOf(mount.Major, mount.Minor);
        drive.Compressed =
            mount.FileSystem == "btrfs" &&
            (HasOption(mount.SuperOptions, "compress") || HasOption(mount.Options, "compress"));
        drives.push_back(std::move(drive));
    }
    return drives;
}

std::vector<TLinuxDrive> ReadHostDrives() {
    // "self" means the mounts as this process sees them, so inside a container they are the
    // container's. If the file cannot be read, the text is empty and there are no drives.
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    return LetterDrives(ParseMountInfo(text.str()), "/sys");
}

} // namespace quillery
