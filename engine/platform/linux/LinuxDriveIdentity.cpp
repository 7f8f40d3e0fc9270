/*
 * Finds the whole disks in sysfs and gathers the model and serial number that identify one.
 * WholeDisks filters names through FamilyOf and sorts them with NameOrder, so a disk's position in
 * the list can serve as its drive number. Identity is reached in two independent ways: AtaIdentify
 * sends a command to an already open descriptor, while SysfsIdentifyData needs only files and
 * tries one source after another. The file readers turn a missing file into empty text, and that
 * emptiness is what moves the search on to the next source.
 */
#include "engine/platform/linux/LinuxDriveIdentity.h"

#include "engine/platform/DiskIoctl.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <scsi/sg.h>
#include <sys/ioctl.h>

namespace quillery {

namespace {

namespace fs = std::filesystem;

// In milliseconds, the unit of the timeout field in sg_io_hdr_t.
constexpr unsigned AtaPassThroughTimeoutMs = 3000;
// The page's header: byte 1 holds the page code, byte 3 the length, and the serial number starts
// at byte 4.
constexpr std::size_t UnitSerialHeader = 4;

// No entry is the beginning of another, so FamilyOf can decide at the first one that matches.
const char* const Families[] = {"sd", "hd", "vd", "nvme"};

// A file that cannot be opened gives the same empty string as an empty file; callers test only for
// emptiness.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// At least one character must follow the prefix. std::all_of alone is true for an empty range,
// which would let a bare "sd" pass as a disk.
bool AllOf(const std::string& text, std::size_t from, bool (*test)(char)) {
    return from < text.size() &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), test);
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The family prefix of a whole disk's name; empty for any other block device.
std::string FamilyOf(const std::string& name) {
    for (const char* family : Families) {
        const std::string prefix = family;
        if (name.rfind(prefix, 0) != 0)
            continue;
        // "sda" and "sdaa" pass; "sda1" fails on its digit, which keeps partitions out of the
        // list.
        if (prefix != "nvme")
            return AllOf(name, prefix.size(), IsLower) ? prefix : "";
        // nvme<controller>n<namespace>; "nvme0c0n1" is a hidden path of a shared namespace.
        const std::size_t n = name.find('n', prefix.size());
        // "nvme0" has no 'n' after the prefix and is a controller, not a disk; an 'n' right after
        // the prefix means the controller number is missing.
        if (n == std::string::npos || n == prefix.size())
            return "";
        // For "nvme10n1" n is 6, so the controller is "10" and the namespace "1". "nvme0c0n1"
        // yields "0c0" and fails, and "nvme0n1p2" fails on the 'p' of its partition.
        const std::string controller = name.substr(prefix.size(), n - prefix.size());
        return AllOf(controller, 0, IsDigit) && AllOf(name, n + 1, IsDigit) ? prefix : "";
    }
    return "";
}

// The runs of letters and of digits after the family prefix.
std::vector<std::string> Runs(const std::string& name, std::size_t from) {
    std::vector<std::string> runs;
    for (std::size_t i = from; i < name.size(); ++i) {
        // A new run starts whenever the kind of character changes: "nvme10n1" from index 4 becomes
        // "10", "n", "1". The last run is never empty here, because each new one gets its first
        // character straight away.
        if (runs.empty() || IsDigit(runs.back().back()) != IsDigit(name[i]))
            runs.emplace_back();
        runs.back() += name[i];
    }
    return runs;
}

// Shorter runs first, then in character order: the kernel's own naming order for both the
// letter suffixes (sdz, sdaa) and the numbers.
bool NameOrder(const std::string& a, const std::string& b) {
    const std::string familyA = FamilyOf(a);
    const std::string familyB = FamilyOf(b);
    // Families sort alphabetically, so hd disks come first, then nvme, sd and vd.
    if (familyA != familyB)
        return familyA < familyB;
    const auto runsA = Runs(a, familyA.size());
    const auto runsB = Runs(b, familyB.size());
    return std::lexicographical_compare(runsA.begin(), runsA.end(), runsB.begin(), runsB.end(),
                                        [](const std::string& x, const std::string& y) {
                                            // "nvme2n1" against "nvme10n1" is settled at the first
                                            // run: "2" is shorter than "10". A plain text
                                            // comparison would put "10" first.
                                            return x.size() != y.size() ? x.size() < y.size()
                                                                        : x < y;
                                        });
}

// The value of one property in a udev database record ("E:ID_SERIAL_SHORT=...").
std::string UdevProperty(const fs::path& record, const std::string& name) {
    std::ifstream in(record);
    // The "=" belongs to the prefix, so asking for ID_SERIAL does not match a line for
    // ID_SERIAL_SHORT.
    const std::string prefix = "E:" + name + "=";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            return TrimControls(line.substr(prefix.size()));
    return "";
}

// The product serial number of the unit serial number page (0x80) sysfs keeps for SCSI disks.
std::string UnitSerialNumber(const fs::path& page) {
    const std::string data = ReadAll(page);
    // The size test comes first because bytes 1 and 3 are read next and substr throws when it
    // starts past the end.
    if (data.size() < UnitSerialHeader || static_cast<unsigned char>(data[1]) != 0x80)
        return "";
    // The cast keeps lengths from 128 up from turning negative. A length beyond the data does no
    // harm, as substr stops at the end.
    const std::size_t length = static_cast<unsigned char>(data[3]);
    return TrimControls(data.substr(UnitSerialHeader, length));
}

} // namespace

std::vector<std::string> WholeDisks(const fs::path& sysRoot) {
    std::vector<std::string> disks;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and the list stays empty.
    for (const auto& entry : fs::directory_iterator(sysRoot / "block", error)) {
        const std::string name = entry.path().filename().string();
        if (!FamilyOf(name).empty())
            disks.push_back(name);
    }
    // Directory order is unspecified, so without the sort the drive numbers could differ between
    // runs.
    std::sort(disks.begin(), disks.end(), NameOrder);
    return disks;
}

std::string SysfsIdentifyData(const fs::path& sysRoot, const fs::path& udevRoot,
                              const std::string& disk) {
    const fs::path block = sysRoot / "block" / disk;
    std::string model = TrimControls(ReadAll(block / "device" / "model"));
    // Only vd disks get a substitute model; other disks without one keep it empty.
    if (model.empty() && FamilyOf(disk) == "vd")
        model = "Virtio Block Device";
    std::string serial = TrimControls(ReadAll(block / "device" / "serial"));
    if (serial.empty())
        serial = TrimControls(ReadAll(block / "serial"));
    // udev names its records by device number: a dev file reading "8:0" leads to the record
    // "b8:0".
    if (serial.empty())
        serial = UdevProperty(udevRoot / ("b" + TrimControls(ReadAll(block / "dev"))),
                              "ID_SERIAL_SHORT");
    if (serial.empty())
        serial = UnitSerialNumber(block / "device" / "vpd_pg80");
    return IdentifyData(model, serial);
}

// The decision rests on the name alone; the disk is not opened or asked.
bool TakesAtaPassThrough(const std::string& disk) {
    const std::string family = FamilyOf(disk);
    return family == "sd" || family == "hd";
}

std::optional<std::string> AtaIdentify(int descriptor) {
    // ATA PASS-THROUGH(16): PIO data-in, transfer length in the sector count, one block.
    unsigned char command[16] = {
        0x85, 4 << 1, 0x0E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, AtaIdentifyDevice, 0};
    // The buffer has its full size before its address goes into the request and must not be
    // resized until ioctl returns.
    std::string data(IdentifySize, '\0');
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = sizeof command;
    io.cmdp = command;
    io.dxfer_len = static_cast<unsigned>(data.size());
    io.dxferp = data.data();
    io.mx_sb_len = sizeof sense;
    io.sbp = sense;
    io.timeout = AtaPassThroughTimeoutMs;
    // Two things can fail: ioctl itself, when the request is not carried out, and the command,
    // which ioctl reports as success while the info flags show an error. Only when both are good
    // does the buffer count as an answer.
    if (::ioctl(descriptor, SG_IO, &io) != 0 || (io.info & SG_INFO_OK_MASK) != SG_INFO_OK)
        return std::nullopt;
    return data;
}

} // namespace quillery
