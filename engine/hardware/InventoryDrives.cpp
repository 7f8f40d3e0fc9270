/*
 * Builds the drive list from the drive letters and identifies hard disks through raw device
 * requests. GetDrives reads one letter at a time and passes the list collected so far back into
 * ReadDrive, which needs it to spot a volume seen before. IdentifyDisks runs a TDiskIdentifier,
 * whose SMART pass comes before its SCSI pass; both feed the same model and serial lists through
 * AddIdentifyData and share one result. Device handles are held by TOpenDevice, so every way out
 * of a pass closes them.
 */
#include "engine/hardware/InventoryDrives.h"

#include "engine/hardware/DriveTypes.h"
#include "engine/platform/DiskIoctl.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace quillery {

namespace {

constexpr std::uint32_t VolumeIsCompressed = 0x8000;
constexpr std::uint32_t PlatformWindows95 = 1;
constexpr int Letters = 26;
constexpr std::uint8_t SmartDrives = 4;
constexpr int ScsiPorts = 16;

// One drive letter as the drive list holds it; none for a type the list leaves out.
std::optional<TDiskDrive> ReadDrive(Machine& machine, char letter,
                                    const std::vector<TDiskDrive>& earlier) {
    const std::string root = std::string(1, letter) + ":\\";
    TDiskDrive drive;
    drive.Drive = letter;
    drive.Type = static_cast<std::int32_t>(machine.DriveType(root));
    switch (drive.Type) {
    case DriveRemovable:
    case DriveNetwork:
    case DriveCDROM:
        return drive;
    case DriveFixed:
    case DriveRam:
        break;
    default:
        return std::nullopt;
    }
    // Without this call, or when it fails, the drive is still listed and its sizes keep their
    // initial values.
    if (machine.HasDiskFreeSpaceEx()) {
        if (const auto space = machine.DiskFreeSpace(root)) {
            drive.Free = space->FreeToCaller;
            drive.Size = space->Total;
        }
    }
    if (drive.Type == DriveFixed) {
        if (const auto volume = machine.VolumeInformation(root)) {
            drive.Compressed = (volume->FileSystemFlags & VolumeIsCompressed) != 0;
            drive.FileSystem = volume->FileSystemName;
            drive.VolumeSerial = volume->Serial;
        }
        // A substituted letter reports the serial number of the volume it points to. If C: and
        // later E: both report the same number, E: becomes "Subst" and C: stays "Fixed", so the
        // result depends on reading the letters in order.
        const bool seen = std::any_of(earlier.begin(), earlier.end(), [&](const TDiskDrive& d) {
            return d.VolumeSerial == drive.VolumeSerial;
        });
        if (seen)
            drive.Type = DriveSubst;
    }
    return drive;
}

// A device handle that is closed when it goes out of scope.
class TOpenDevice {
public:
    TOpenDevice(Machine& machine, TDeviceHandle handle) : Owner(machine), Handle(handle) {}
    // A copy would close the same handle a second time.
    TOpenDevice(const TOpenDevice&) = delete;
    TOpenDevice& operator=(const TOpenDevice&) = delete;
    ~TOpenDevice() { Owner.CloseDevice(Handle); }

    TDeviceRequest Request(std::uint32_t code, const std::string& input, std::size_t outputSize) {
        return Owner.DeviceIoControl(Handle, code, input, outputSize);
    }

private:
    Machine& Owner;
    TDeviceHandle Handle;
};

// The two passes over the disks, collecting models and serial numbers and the first error.
class TDiskIdentifier {
public:
    TDiskIdentifier(Machine& machine, TNameList& models, TNameList& serials)
        : Host(machine), Models(models), Serials(serials) {}

    TDiskIdentification Run() {
        Models.Clear();
        Serials.Clear();
        SmartPass();
        ScsiPass();
        return Result;
    }

private:
    // Later errors are dropped. As the SMART pass runs first, its error wins over one from the
    // SCSI ports.
    void Record(const std::string& text) {
        if (Result.FirstError.empty())
            Result.FirstError = text;
    }

    std::string Message(std::uint32_t code) { return Host.SystemErrorMessage(code); }

    // Only the first 256 bytes of a block carry what is read here.
    void AddIdentifyData(std::string_view data) {
        const std::string model = IdentifyModel(data);
        // The check comes before both additions, so the lists keep equal lengths and one index
        // serves both. A disk that both passes reach is therefore entered once, and so are two
        // disks of the same model.
        if (model.empty() || Models.IndexOf(model) >= 0)
            return;
        Models.Add(model);
        Serials.Add(IdentifySerial(data));
    }

    void SmartPass() {
        const TVersionInfo version = Host.GetVersion();
        const bool windows95 = version.Ok && version.Platform == PlatformWindows95;
        for (std::uint8_t drive = 0; drive < SmartDrives; ++drive) {
            // On the Windows 95 family the same device is opened in each round, and the drive
            // number travels only in the request's input. Elsewhere each physical drive has a
            // device of its own.
            const TDeviceOpen open =
                windows95 ? Host.OpenDevice("\\\\.\\SMARTVSD", 0, 0, CreateNew)
                          : Host.OpenDevice("\\\\.\\PhysicalDrive" + std::to_string(drive),
                                            GenericRead | GenericWrite, ShareRead | ShareWrite,
                                            OpenExisting);
            if (!open.Ok) {
                // Only drive 0 reports a failure; for drives 1 to 3 it is passed over silently,
                // here and in the request below.
                if (drive == 0)
                    Record("Error on GetPhysicalDeviceHandle (errcode=" +
                           std::to_string(open.Error) + "): " + Message(open.Error));
                continue;
            }
            TOpenDevice device(Host, open.Handle);
            const TDeviceRequest answer =
                device.Request(SmartRcvDriveData, SmartIdentifyInput(drive), SmartOutputSize);
            if (answer.Ok) {
                // An answer no longer than its header holds no identification data, and substr
                // would throw if it were shorter.
                if (answer.Output.size() > SmartOutputHeaderSize)
                    AddIdentifyData(std::string_view(answer.Output).substr(SmartOutputHeaderSize));
            } else if (drive == 0) {
                Record("SMART Identify command failed (errcode=" + std::to_string(answer.Error) +
                       "): " + Message(answer.Error));
            }
        }
    }

    void ScsiPass() {
        for (int port = 0; port < ScsiPorts; ++port) {
            const TDeviceOpen open =
                Host.OpenDevice("\\\\.\\Scsi" + std::to_string(port) + ":",
                                GenericRead | GenericWrite, ShareRead | ShareWrite, OpenExisting);
            // A port that cannot be opened is no error and leaves no text in the result.
            if (!open.Ok)
                continue;
            TOpenDevice device(Host, open.Handle);
            ScsiPort(device);
        }
    }

    void ScsiPort(TOpenDevice& device) {
        const TDeviceRequest inquiry = device.Request(ScsiGetInquiryData, "", InquiryBufferSize);
        if (!inquiry.Ok) {
            Record("Error on GetScsiInquiryData: " + Message(inquiry.Error));
            return;
        }
        // A failing target is recorded and skipped, so the other targets on the port are still
        // asked.
        for (std::uint8_t target : InquiryTargetIds(inquiry.Output)) {
            const TDeviceRequest answer =
                device.Request(ScsiMiniport, MiniportIdentifyRequest(target), MiniportBufferSize);
            if (!answer.Ok) {
                Record("Error on SmartIdentifyMiniport: " + Message(answer.Error));
                continue;
            }
            if (answer.Output.size() > MiniportDataOffset)
                AddIdentifyData(
                    std::string_view(answer.Output).substr(MiniportDataOffset, IdentifySize));
            // Any answered request sets this, even when the model was already listed by the SMART
            // pass.
            Result.ScsiFound = true;
        }
    }

    Machine& Host;
    TNameList& Models;
    TNameList& Serials;
    TDiskIdentification Result;
};

} // namespace

void GetDrives(Machine& machine, std::vector<TDiskDrive>& drives) {
    const std::uint32_t mask = machine.LogicalDrives();
    for (int bit = 0; bit < Letters; ++bit) {
        // Bit 0 stands for A: and bit 25 for Z:, so a mask of 0xC gives C: and D:.
        if ((mask & (1u << bit)) == 0)
            continue;
        try {
            // The drive must be appended before the next letter is read, because the list itself
            // is the record of earlier volumes. Entries the caller had put in it count as well.
            if (auto drive = ReadDrive(machine, static_cast<char>('A' + bit), drives))
                drives.push_back(std::move(*drive));
        } catch (const std::exception&) {
            // Drives appended before the error stay in the list.
            return;
        }
    }
}

TDiskIdentification IdentifyDisks(Machine& machine, TNameList& models, TNameList& serials) {
    return TDiskIdentifier(machine, models, serials).Run();
}

} // namespace quillery
