// This host's mounted file systems as drive letters: which mounts are storage, their drive
// types, and the letters C: to Z: in mount order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// One line of /proc/self/mountinfo.
struct TMountEntry {
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::string Root;       // the folder of the file system mounted here ("/" unless a bind)
    std::string MountPoint; // unescaped
    std::string Options;    // per-mount options
    std::string FileSystem; // type as the kernel names it ("ext4", "nfs4")
    std::string Source;     // "/dev/sda1", "server:/export"
    std::string SuperOptions;
};

// A lettered drive with what the drive queries answer for it.
struct TLinuxDrive {
    char Letter = 'C';
    std::uint32_t Type = 3; // drive type codes: 2 removable, 3 fixed, 4 network, 5 CD-ROM
    std::string MountPoint;
    std::string FileSystemName; // upper-cased ("EXT4")
    std::uint32_t Serial = 0;   // from the device number: bind mounts share their origin's
    bool Compressed = false;
};

// The lines that parse, in file order.
std::vector<TMountEntry> ParseMountInfo(std::string_view text);
// Major in the top 12 bits, minor in the low 20: the kernel's own packing, so distinct file
// systems never share a serial, and never 0 for a real one.
std::uint32_t VolumeSerialOf(std::uint32_t major, std::uint32_t minor);
// The storage mounts lettered from C: in mount order; sysRoot is where sysfs is mounted.
std::vector<TLinuxDrive> LetterDrives(const std::vector<TMountEntry>& mounts,
                                      const std::filesystem::path& sysRoot);
// This host's drives now.
std::vector<TLinuxDrive> ReadHostDrives();

} // namespace quillery
