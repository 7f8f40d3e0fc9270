// Drives: disks, CD/DVD drives and floppy drives from the block devices, tape drives and
// medium changers from the SCSI devices. Block devices with no device behind them (loop, RAM,
// zram, device-mapper, software RAID) are no drives.
#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxDeviceTree.h"
#include "util/StringUtils.h"

#include <cstdlib>
#include <utility>

namespace quillery {

namespace {

// SCSI peripheral device types.
constexpr int ScsiDisk = 0x00;
constexpr int ScsiTape = 0x01;
constexpr int ScsiCdrom = 0x05;
constexpr int ScsiOpticalMemory = 0x07;
constexpr int ScsiChanger = 0x08;
constexpr int ScsiSimplifiedDisk = 0x0E;

// The ATA information page: the device's identify data start at byte 60; its model is
// words 27 to 46 of them, each word's two bytes swapped.
constexpr std::size_t IdentifyDataOffset = 60;
constexpr std::size_t ModelOffset = IdentifyDataOffset + 27 * 2;
constexpr std::size_t ModelLength = 40;

struct TDriveKind {
    const char* Identifier;
    const char* KeyPrefix;
    const char* Description;
};

constexpr TDriveKind Disk{"DiskDrive", "Disk", "Disk drive"};
constexpr TDriveKind Cdrom{"CDROM", "CdRom", "CD-ROM drive"};
constexpr TDriveKind Floppy{"FloppyDisk", "Floppy", "Floppy disk drive"};
constexpr TDriveKind Tape{"TapeDrive", "Sequential", "Tape drive"};
constexpr TDriveKind Changer{"MediumChanger", "Changer", "Medium changer"};

int ScsiType(const std::filesystem::path& device) {
    const std::string type = ReadAttribute(device / "type");
    return type.empty() ? -1 : std::atoi(type.c_str());
}

// The full model of an ATA disk, which the SCSI model attribute cuts to 16 characters.
std::string AtaModel(const std::filesystem::path& device) {
    const std::string page = ReadBinaryAttribute(device / "vpd_pg89");
    if (page.size() < ModelOffset + ModelLength)
        return "";
    std::string model = page.substr(ModelOffset, ModelLength);
    for (std::size_t i = 0; i + 1 < model.size(); i += 2)
        std::swap(model[i], model[i + 1]);
    return TrimBlanks(TrimRightOf(model, BlanksAndNul));
}

// Vendor and model of a SCSI device; "ATA" is the vendor of every ATA disk and names none.
void ScsiNames(const std::filesystem::path& device, std::string& vendor, std::string& model) {
    vendor = ReadAttribute(device / "vendor");
    model = ReadAttribute(device / "model");
    if (vendor == "ATA") {
        vendor.clear();
        if (std::string full = AtaModel(device); !full.empty())
            model = std::move(full);
    }
}

THostDevice Drive(const TDriveKind& kind, const std::string& bus, const std::string& instance,
                  const std::string& vendor, const std::string& model) {
    std::string deviceId = kind.KeyPrefix;
    if (!vendor.empty())
        deviceId += "&Ven_" + vendor;
    if (!model.empty())
        deviceId += "&Prod_" + model;
    return {kind.Identifier, bus, deviceId, instance, kind.Description, JoinNames(vendor, model)};
}

bool IsPartOfACard(const std::string& name) {
    return name.rfind("mmcblk", 0) == 0 &&
           (name.find("boot") != std::string::npos || name.find("rpmb") != std::string::npos);
}

void AddBlockDevices(const std::filesystem::path& sysfs, std::vector<THostDevice>& devices) {
    for (const std::filesystem::path& entry : ListFolder(sysfs / "block")) {
        const std::string name = entry.filename().string();
        if (IsPartOfACard(name))
            continue;
        const std::filesystem::path device = DeviceFolder(entry / "device");
        if (device.empty())
            continue;
        const int scsiType = ScsiType(device);
        std::string vendor;
        std::string model;
        if (scsiType >= 0) {
            ScsiNames(device, vendor, model);
            if (scsiType == ScsiCdrom)
                devices.push_back(Drive(Cdrom, "SCSI", name, vendor, model));
            else if (scsiType == ScsiDisk || scsiType == ScsiOpticalMemory ||
                     scsiType == ScsiSimplifiedDisk)
                devices.push_back(Drive(Disk, "SCSI", name, vendor, model));
            continue;
        }
        // Other disks are enumerated by their bus (NVMe, virtio, MMC ...).
        std::string bus = UpperAscii(SubsystemOf(device));
        if (bus.empty())
            bus = "STORAGE";
        if (name.rfind("fd", 0) == 0) {
            devices.push_back(Drive(Floppy, bus, name, "", ""));
            continue;
        }
        // An NVMe controller's model, a memory card's name; a virtio disk has neither.
        model = ReadAttribute(device / "model");
        if (model.empty())
            model = ReadAttribute(device / "name");
        if (model.empty() && bus == "VIRTIO")
            model = "Virtio Block Device";
        devices.push_back(Drive(Disk, bus, name, "", model));
    }
}

// Tape drives and changers have no block device.
void AddScsiDevices(const std::filesystem::path& sysfs, std::vector<THostDevice>& devices) {
    for (const std::filesystem::path& entry : ListFolder(sysfs / "bus" / "scsi" / "devices")) {
        const int scsiType = ScsiType(entry);
        if (scsiType != ScsiTape && scsiType != ScsiChanger)
            continue;
        std::string vendor;
        std::string model;
        ScsiNames(entry, vendor, model);
        devices.push_back(Drive(scsiType == ScsiTape ? Tape : Changer, "SCSI",
                                entry.filename().string(), vendor, model));
    }
}

} // namespace

std::vector<THostDevice> FindStorageDevices(const std::filesystem::path& sysfs) {
    std::vector<THostDevice> devices;
    AddBlockDevices(sysfs, devices);
    AddScsiDevices(sysfs, devices);
    return devices;
}

} // namespace quillery
