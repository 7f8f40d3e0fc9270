/*
 * Checks how Linux mounts and disks become drive letters, volume facts and numbered physical
 * drives. The fixture lays out imitation sysfs, udev and mount folders below a scratch folder and
 * passes their roots to the functions under test. Mount text goes through ParseMountInfo, and the
 * result, with the sysfs root, through LetterDrives; disk folders are read by WholeDisks or
 * SysfsIdentifyData. The LinuxDriveHost tests ask a TLinuxMachine about the real host instead, so
 * they assert relations that hold whatever drives it has, even none.
 */
#include "engine/platform/DiskIoctl.h"
#include "engine/platform/linux/LinuxDriveIdentity.h"
#include "engine/platform/linux/LinuxDriveMounts.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace fs = std::filesystem;

namespace {

// A temporary folder standing in for sysfs, the udev database and the mount points.
class LinuxDriveFolders : public ::testing::Test {
protected:
    void Write(const fs::path& path, const std::string& content) {
        test_support::WriteFile(path, content);
    }

    // A whole disk as sysfs shows it: its folder under devices, linked from block/, dev/block/
    // and class/block/, with its partitions.
    fs::path Disk(const std::string& name, const std::string& device, bool removable = false,
                  const std::vector<std::string>& partitions = {}) {
        // The real folder lies under devices and the other three places link to it, so a partition
        // reached through dev/block/ resolves to a folder inside its disk's folder.
        const fs::path folder = Sys / "devices" / "pci" / "block" / name;
        Write(folder / "dev", device + "\n");
        // Written for the whole disk alone. For a partition the flag has to be found one folder
        // up, as with 8:17 on the removable sdb.
        Write(folder / "removable", removable ? "1\n" : "0\n");
        Link(folder, Sys / "block" / name);
        Link(folder, Sys / "dev" / "block" / device);
        Link(folder, Sys / "class" / "block" / name);
        const std::string major = device.substr(0, device.find(':'));
        // Partitions take the minor numbers after their disk's, in list order: sda at 8:0 gives
        // sda1 8:1 and sda2 8:2, and sdb at 8:16 gives sdb1 8:17. The mount lines in the tests
        // rely on these numbers.
        int minor = std::stoi(device.substr(device.find(':') + 1));
        for (const std::string& partition : partitions) {
            const fs::path part = folder / partition;
            Write(part / "partition", "1\n");
            Link(part, Sys / "dev" / "block" / (major + ":" + std::to_string(++minor)));
            Link(part, Sys / "class" / "block" / partition);
        }
        return folder;
    }

    // Throws if the link already exists, so a test can add a given disk name or device number just
    // once.
    void Link(const fs::path& target, const fs::path& link) {
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(target, link);
    }

    // The mount point has to exist as a folder before its path goes into a mount line, because a
    // mount on a plain file gets no letter.
    std::string Folder(const std::string& name) {
        fs::create_directories(Root / "mnt" / name);
        return (Root / "mnt" / name).string();
    }

    // Members are initialised in this order and Root is taken from Scratch, so Scratch has to stay
    // first. Sys and Udev are mere paths until a test writes below them.
    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
    const fs::path Sys = Root / "sys";
    const fs::path Udev = Root / "udev";
};

// Blanks separate the fields of a mount line, so a blank inside a path must be written as an octal
// escape: "cd rom" becomes cd\040rom. Other characters pass unchanged.
std::string Escaped(std::string path) {
    std::string text;
    for (char c : path)
        text += c == ' ' ? std::string("\\040") : std::string(1, c);
    return text;
}

} // namespace

TEST(LinuxMountInfo, LinesParseWithOptionalFieldsAndEscapes) {
    // The number of fields before the lone dash varies: the first line has two optional ones
    // there, the proc and nfs4 lines none. The garbage line is dropped without ending the parse,
    // so four lines give three mounts.
    const auto mounts = ParseMountInfo(
        "36 35 98:0 /mnt1 /mnt/my\\040disk rw,noatime master:1 shared:7 - ext3 /dev/root "
        "rw,errors=continue\n"
        "garbage line\n"
        "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
        "40 28 0:44 / /srv/a\\134b rw - nfs4 server:/export\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].Major, 98u);
    EXPECT_EQ(mounts[0].Minor, 0u);
    EXPECT_EQ(mounts[0].Root, "/mnt1");
    // The parser receives a backslash and three octal digits: \040 stands for a blank and, in the
    // last line, \134 for a backslash.
    EXPECT_EQ(mounts[0].MountPoint, "/mnt/my disk");
    EXPECT_EQ(mounts[0].Options, "rw,noatime");
    EXPECT_EQ(mounts[0].FileSystem, "ext3");
    EXPECT_EQ(mounts[0].Source, "/dev/root");
    EXPECT_EQ(mounts[0].SuperOptions, "rw,errors=continue");
    EXPECT_EQ(mounts[1].FileSystem, "proc");
    EXPECT_EQ(mounts[2].MountPoint, "/srv/a\\b");
    // The nfs4 line ends after its source. Absent super options read as empty and do not
    // invalidate the line.
    EXPECT_EQ(mounts[2].SuperOptions, "");
}

TEST(LinuxMountInfo, VolumeSerialsPackTheDeviceNumber) {
    // The major number sits above 20 bits of minor: 8 * 0x100000 + 1 is 0x00800001, and 254 *
    // 0x100000 is 0x0FE00000. With major 0 the serial is the minor itself.
    EXPECT_EQ(VolumeSerialOf(8, 1), 0x00800001u);
    EXPECT_EQ(VolumeSerialOf(254, 0), 0x0FE00000u);
    EXPECT_EQ(VolumeSerialOf(0, 50), 50u);
    EXPECT_NE(VolumeSerialOf(259, 1), VolumeSerialOf(259, 2));
}

TEST_F(LinuxDriveFolders, StorageMountsGetLettersAndTypesInMountOrder) {
    Disk("sda", "8:0", false, {"sda1", "sda2", "sda3"});
    Disk("sdb", "8:16", true, {"sdb1"});
    // Marked removable as well, yet it must come out as type 5, not 2.
    Disk("sr0", "11:0", true);
    Disk("sdc", "8:32", false, {"sdc1", "sdc2"});
    // A bind mount can cover a single file; such a mount gives no drive, although its device 8:1
    // has one.
    const std::string file = (Root / "mnt" / "hosts").string();
    Write(file, "127.0.0.1 localhost\n");
    // Thirteen mounts, of which eight get letters. Dropped are proc, tmpfs, the overlay on an
    // ordinary folder, the mount on a file, and the ext4 mount on "over", which the later xfs
    // mount hides. The overlay on / is kept.
    const std::string text =
        "1 0 8:1 / " + Folder("root") + " rw - ext4 /dev/sda1 rw\n" + "2 1 0:5 / " +
        Folder("proc") + " rw - proc proc rw\n" + "3 1 8:17 / " + Folder("usb") +
        " rw shared:3 - vfat /dev/sdb1 rw\n" + "4 1 11:0 / " + Escaped(Folder("cd rom")) +
        " ro - iso9660 /dev/sr0 ro\n" + "5 1 0:50 / " + Folder("net") +
        " rw - nfs4 server:/export rw,vers=4.2\n" + "6 1 8:1 /home " + Folder("bind") +
        " rw - ext4 /dev/sda1 rw\n" + "7 1 8:1 /etc/hosts " + file + " rw - ext4 /dev/sda1 rw\n" +
        "8 1 0:31 / " + Folder("tmp") + " rw - tmpfs tmpfs rw\n" + "9 1 0:45 / " + Folder("btr") +
        " rw - btrfs /dev/sdc2 rw,compress=zstd:3,subvol=/\n" + "10 1 0:61 / " + Folder("layer") +
        " rw - overlay overlay rw,lowerdir=/a\n" + "11 1 8:2 / " + Folder("over") +
        " rw - ext4 /dev/sda2 rw\n" + "12 1 8:3 / " + Folder("over") + " rw - xfs /dev/sda3 rw\n" +
        "13 1 0:60 / / rw - overlay overlay rw,lowerdir=/l\n";
    const auto drives = LetterDrives(ParseMountInfo(text), Sys);

    struct TExpected {
        char Letter;
        std::uint32_t Type;
        std::string Folder;
        std::string FileSystem;
        std::uint32_t Serial;
    };
    // Letters follow line order among the mounts kept. Types are those of the Windows GetDriveType
    // call: 2 removable, 3 fixed, 4 remote, 5 optical. "bind" shares the serial of "root" because
    // both are on 8:1, while "btr" takes its serial from 0:45 in its mount line, not from the
    // number of /dev/sdc2.
    const std::vector<TExpected> expected = {
        {'C', 3, "root", "EXT4", VolumeSerialOf(8, 1)},
        {'D', 2, "usb", "VFAT", VolumeSerialOf(8, 17)},
        {'E', 5, "cd rom", "ISO9660", VolumeSerialOf(11, 0)},
        {'F', 4, "net", "NFS4", VolumeSerialOf(0, 50)},
        {'G', 3, "bind", "EXT4", VolumeSerialOf(8, 1)},
        {'H', 3, "btr", "BTRFS", VolumeSerialOf(0, 45)},
        {'I', 3, "over", "XFS", VolumeSerialOf(8, 3)},
        {'J', 3, "/", "OVERLAY", VolumeSerialOf(0, 60)},
    };
    ASSERT_EQ(drives.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].Folder);
        EXPECT_EQ(drives[i].Letter, expected[i].Letter);
        EXPECT_EQ(drives[i].Type, expected[i].Type);
        EXPECT_EQ(drives[i].MountPoint, expected[i].Folder == "/"
                                            ? std::string("/")
                                            : (Root / "mnt" / expected[i].Folder).string());
        EXPECT_EQ(drives[i].FileSystemName, expected[i].FileSystem);
        EXPECT_EQ(drives[i].Serial, expected[i].Serial);
        // Of the mounts kept, just "btr" has a compress option among its super options.
        EXPECT_EQ(drives[i].Compressed, expected[i].Folder == "btr");
    }
}

TEST_F(LinuxDriveFolders, LettersEndAtZ) {
    std::string text;
    // Thirty mounts meet 24 letters, so m0 to m23 are served and m24 to m29 get nothing. These
    // devices have no sysfs entry here and still receive letters.
    for (int i = 0; i < 30; ++i)
        text += std::to_string(i + 1) + " 0 8:" + std::to_string(i) + " / " +
                Folder("m" + std::to_string(i)) + " rw - ext4 /dev/sdx rw\n";
    const auto drives = LetterDrives(ParseMountInfo(text), Sys);
    ASSERT_EQ(drives.size(), 24u);
    EXPECT_EQ(drives.front().Letter, 'C');
    EXPECT_EQ(drives.back().Letter, 'Z');
    EXPECT_EQ(drives.back().MountPoint, (Root / "mnt" / "m23").string());
}

TEST_F(LinuxDriveFolders, WholeDisksAreNumberedInNameOrder) {
    // Eight of the seventeen names must be rejected: nvme0c0n1, loop0, sr0, zram0, dm-0, md0, the
    // partition sda1, and nvmen1, which lacks a number after nvme.
    for (const char* name :
         {"sdb", "sdaa", "sda", "sdz", "vda", "nvme10n1", "nvme2n1", "nvme0n1", "nvme0c0n1", "hdb",
          "loop0", "sr0", "zram0", "dm-0", "md0", "sda1", "nvmen1"})
        fs::create_directories(Sys / "block" / name);
    // Numbers compare by value, so nvme2n1 precedes nvme10n1, and shorter sd names come first, so
    // sdz precedes sdaa.
    EXPECT_EQ(WholeDisks(Sys), (std::vector<std::string>{"hdb", "nvme0n1", "nvme2n1", "nvme10n1",
                                                         "sda", "sdb", "sdz", "sdaa", "vda"}));
    // A sysfs root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(WholeDisks(Root / "none").empty());
}

TEST_F(LinuxDriveFolders, SysfsNamesAreLaidOutAsIdentifyData) {
    const fs::path sata = Disk("sda", "8:0");
    Write(sata / "device" / "model", "Samsung SSD 860 \n");
    // The four-byte header ends with the serial's length, 0x0F for 15 characters. The explicit 4
    // is needed because the header holds zero bytes, and a string built from the bare literal
    // would stop at the first.
    Write(sata / "device" / "vpd_pg80", std::string("\0\x80\0\x0F", 4) + "S3Z2NB0K123456A");
    const fs::path usb = Disk("sdb", "8:16", true);
    Write(usb / "device" / "model", "Cruzer Blade    \n");
    // sdb has no serial in sysfs, so udev supplies it, from ID_SERIAL_SHORT and not from the
    // ID_SERIAL line before it.
    Write(Udev / "b8:16", "S:disk/by-id/usb-x\nE:ID_SERIAL=SanDisk_Cruzer\nE:ID_SERIAL_SHORT="
                          "4C530001230511\n");
    const fs::path nvme = Disk("nvme0n1", "259:0");
    Write(nvme / "device" / "model", "WDC PC SN730 SDBPNTY-512G-1101          \n");
    Write(nvme / "device" / "serial", "  20342B801234        \n");
    // The serial in sysfs takes precedence, so this value must not show up in the result.
    Write(Udev / "b259:0", "E:ID_SERIAL_SHORT=from-udev\n");
    const fs::path virtio = Disk("vda", "254:0");
    // Here the serial lies in the disk's own folder, not below device. No model file is written,
    // so a fixed model name is expected.
    Write(virtio / "serial", "overlayblk\n");
    // With no model or serial anywhere, the result is still a full 512-byte block whose two
    // strings read as empty.
    Disk("sdc", "8:32");

    struct TCase {
        std::string Disk;
        std::string Model;
        std::string Serial;
    };
    for (const TCase& c : std::vector<TCase>{
             {"sda", "Samsung SSD 860", "S3Z2NB0K123456A"},
             {"sdb", "Cruzer Blade", "4C530001230511"},
             {"nvme0n1", "WDC PC SN730 SDBPNTY-512G-1101", "20342B801234"},
             {"vda", "Virtio Block Device", "overlayblk"},
             {"sdc", "", ""},
         }) {
        SCOPED_TRACE(c.Disk);
        const std::string data = SysfsIdentifyData(Sys, Udev, c.Disk);
        // Has to stop the test on failure, since the loop below reads up to byte 93.
        ASSERT_EQ(data.size(), 512u);
        EXPECT_EQ(IdentifyModel(data), c.Model);
        EXPECT_EQ(IdentifySerial(data), c.Serial);
        // Blank padded, the two bytes of every word swapped, as a disk stores them.
        std::string model = c.Model;
        model.resize(40, ' ');
        // The model fills 40 bytes from offset 54. For "Samsung" byte 54 holds 'a' and byte 55
        // holds 'S'; for sdc all 40 are blanks.
        for (std::size_t i = 0; i < 40; i += 2) {
            EXPECT_EQ(data[54 + i], model[i + 1]);
            EXPECT_EQ(data[54 + i + 1], model[i]);
        }
    }
}

TEST(LinuxDriveHost, EveryLetterAnswersItsDriveQueries) {
    TLinuxMachine machine;
    const std::uint32_t mask = machine.LogicalDrives();
    // Bits 0 and 1 are A: and B:, which stay unused because letters start at C.
    EXPECT_EQ(mask & 0x3u, 0u);
    // Letters follow each other from C: without gaps.
    EXPECT_EQ(mask & (mask + 4), 0u);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = std::string(1, letter) + ":\\";
        const std::uint32_t type = machine.DriveType(root);
        if ((mask & (1u << (letter - 'A'))) == 0) {
            // Type 1 is the Windows answer for a root path that does not exist.
            EXPECT_EQ(type, 1u) << root;
            EXPECT_FALSE(machine.VolumeInformation(root)) << root;
            continue;
        }
        EXPECT_TRUE(type >= 2 && type <= 5) << root;
        // Space and volume facts are demanded of fixed drives alone; for the other types the check
        // ends here.
        if (type != 3)
            continue;
        const auto space = machine.DiskFreeSpace(root);
        ASSERT_TRUE(space) << root;
        EXPECT_GT(space->Total, 0) << root;
        EXPECT_LE(space->FreeToCaller, space->Total) << root;
        const auto volume = machine.VolumeInformation(root);
        ASSERT_TRUE(volume) << root;
        EXPECT_NE(volume->Serial, 0u) << root;
        EXPECT_FALSE(volume->FileSystemName.empty()) << root;
    }
}

TEST(LinuxDriveHost, OnlyThePhysicalDrivesCanBeOpened) {
    TLinuxMachine machine;
    // Counted from the real /sys, so the last path below carries the first number past the host's
    // disks, or PhysicalDrive0 if there are none.
    const std::size_t disks = WholeDisks("/sys").size();
    for (const std::string& path : std::vector<std::string>{
             "\\\\.\\Scsi0:", "\\\\.\\SMARTVSD", "\\\\.\\PhysicalDrive", "\\\\.\\PhysicalDrive1x",
             "\\\\.\\PhysicalDrive" + std::to_string(disks)}) {
        const TDeviceOpen open = machine.OpenDevice(path, GenericRead | GenericWrite,
                                                    ShareRead | ShareWrite, OpenExisting);
        EXPECT_FALSE(open.Ok) << path;
        // 2 is the Windows code for a file that is not found.
        EXPECT_EQ(open.Error, 2u) << path;
    }
    for (std::size_t drive = 0; drive < disks; ++drive) {
        // The lower-case spelling must open the same drives, since Windows device names ignore
        // case.
        const TDeviceOpen open =
            machine.OpenDevice("\\\\.\\physicaldrive" + std::to_string(drive),
                               GenericRead | GenericWrite, ShareRead | ShareWrite, OpenExisting);
        // Opening a raw disk usually takes privileges, so a refusal is accepted as long as it
        // carries an error code.
        if (!open.Ok) {
            EXPECT_NE(open.Error, 0u) << "the system's reason for refusing the disk";
            continue;
        }
        const auto input = SmartIdentifyInput(static_cast<std::uint8_t>(drive));
        const TDeviceRequest answer =
            machine.DeviceIoControl(open.Handle, SmartRcvDriveData, input, SmartOutputSize);
        ASSERT_TRUE(answer.Ok);
        EXPECT_EQ(answer.Output.size(), SmartOutputSize);
        // The handle is still open, so these failures concern the request: 1 is invalid function
        // for a control code not served, and 122 is insufficient buffer for an output size of 512.
        EXPECT_EQ(machine.DeviceIoControl(open.Handle, ScsiGetInquiryData, "", 2048).Error, 1u);
        EXPECT_EQ(machine.DeviceIoControl(open.Handle, SmartRcvDriveData, input, 512).Error, 122u);
        machine.CloseDevice(open.Handle);
        // The closed handle is used again on purpose and must give 6, invalid handle.
        EXPECT_EQ(machine.DeviceIoControl(open.Handle, SmartRcvDriveData, input, 528).Error, 6u);
    }
}
