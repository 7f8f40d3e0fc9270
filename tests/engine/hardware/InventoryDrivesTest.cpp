/*
 * Tests the drive list, the disk identification and the merge of disk serial numbers against a
 * simulated machine whose drives and devices each test sets up. Helper functions build drives and
 * scripted devices that answer a request only when its bytes match exactly, and wrapper machines
 * record opens or throw before passing calls on. GetDrives appends to a list of drives.
 * IdentifyDisks instead replaces two parallel lists of models and serial numbers and returns the
 * first error and whether SCSI was found. The last fixture runs the whole collection, so that
 * those results meet the disk names already in the inventory.
 */
#include "engine/hardware/InventoryDrives.h"

#include "engine/CollectInventory.h"
#include "engine/hardware/DriveTypes.h"
#include "engine/platform/DiskIoctl.h"
#include "engine/platform/MachineWrapper.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace quillery;

namespace {

// These codes serve twice: simulated devices fail with them, and the fixtures use them as keys for
// the message text. A code without an entry in ErrorMessages would not give the text that the
// tests expect.
constexpr std::uint32_t AccessDenied = 5;
constexpr std::uint32_t InvalidFunction = 1;
constexpr std::uint32_t IoDeviceError = 1117;

TSimulatedDrive Drive(char letter, std::uint32_t type, std::optional<TDiskFreeSpace> space = {},
                      std::optional<TVolumeInformation> volume = {}) {
    return {letter, type, space, volume};
}

// The serial number decides whether a later drive counts as a substitution, and bit 0x8000 of the
// flags decides whether the drive is reported as compressed. The label is the same for all volumes
// and no test looks at it.
TVolumeInformation Volume(std::uint32_t serial, const std::string& fileSystem = "NTFS",
                          std::uint32_t flags = 0) {
    return {"LABEL", serial, flags, fileSystem};
}

// A device that fails every request with the code.
TSimulatedDevice Failing(std::uint32_t error) {
    TSimulatedDevice device;
    // Answer receives the control code, the input bytes and the size of the output buffer, and
    // returns success, data and error code in that order. Opening such a device still works; only
    // the requests fail.
    device.Answer = [error](std::uint32_t, const std::string&, std::size_t) {
        return TDeviceRequest{false, "", error};
    };
    return device;
}

// Disks by SMART drive number or SCSI target id: model and serial number.
using TDisks = std::map<std::uint8_t, std::pair<std::string, std::string>>;

// A SMART device answering IDENTIFY for the listed drive numbers, and only for the exact
// request: the 32-byte input of that drive number with room for the 528-byte output.
TSimulatedDevice SmartDevice(TDisks disks) {
    TSimulatedDevice device;
    device.Answer = [disks](std::uint32_t code, const std::string& input, std::size_t size) {
        // The parsed drive number is used to build the request again, and the whole input must
        // equal that rebuilt request. A wrong byte anywhere therefore fails with 87, while a
        // correct request for an unlisted drive fails with IoDeviceError.
        const auto fields = ParseSmartInput(input);
        // The test of fields has to stay before the comparison, which dereferences it. Input that
        // cannot be parsed then ends in the 87 answer.
        if (code != SmartRcvDriveData || size != SmartOutputSize || !fields ||
            input != SmartIdentifyInput(fields->DriveNumber))
            return TDeviceRequest{false, "", 87};
        const auto disk = disks.find(fields->DriveNumber);
        if (disk == disks.end())
            return TDeviceRequest{false, "", IoDeviceError};
        const std::string data = IdentifyData(disk->second.first, disk->second.second);
        return TDeviceRequest{true, SmartIdentifyOutput(data), 0};
    };
    return device;
}

// The drive number must agree with the one the code under test puts into its request. A disk made
// with 2 but added as PhysicalDrive1 would be asked for number 1 and answer IoDeviceError.
TSimulatedDevice SmartDisk(std::uint8_t drive, const std::string& model,
                           const std::string& serial) {
    return SmartDevice({{drive, {model, serial}}});
}

// A SCSI port whose inquiry data lists the targets, bus by bus; the miniport identifies the
// disks among them and fails for the others.
TSimulatedDevice ScsiPort(std::vector<std::vector<std::uint8_t>> buses, TDisks disks) {
    TSimulatedDevice device;
    device.Answer = [buses, disks](std::uint32_t code, const std::string& input, std::size_t size) {
        // The inquiry is recognised by its code, an empty input and the exact buffer size.
        // Anything else falls through to the miniport check below, which rejects it unless it is a
        // well-formed identify request.
        if (code == ScsiGetInquiryData && input.empty() && size == InquiryBufferSize)
            return TDeviceRequest{true, InquiryData(buses), 0};
        const auto fields = ParseMiniportRequest(input);
        if (code != ScsiMiniport || size != MiniportBufferSize || !fields ||
            input != MiniportIdentifyRequest(fields->DriveNumber))
            return TDeviceRequest{false, "", 87};
        // The lookup uses the target id alone, without the bus, so one id on two buses would give
        // the same disk. A target that is listed in buses but absent from disks appears in the
        // inquiry and then fails to identify.
        const auto disk = disks.find(fields->DriveNumber);
        if (disk == disks.end())
            return TDeviceRequest{false, "", IoDeviceError};
        const std::string data = IdentifyData(disk->second.first, disk->second.second);
        return TDeviceRequest{true, MiniportIdentifyAnswer(input, data), 0};
    };
    return device;
}

// Remembers every device open with its parameters.
class TRecordingMachine : public TMachineWrapper {
public:
    using TMachineWrapper::TMachineWrapper;

    struct TOpen {
        std::string Path;
        std::uint32_t Access = 0;
        std::uint32_t Share = 0;
        std::uint32_t Disposition = 0;
        // Comparing all four members lets one EXPECT_EQ check a complete open, parameters
        // included.
        bool operator==(const TOpen&) const = default;
    };
    std::vector<TOpen> Opens;

    TDeviceOpen OpenDevice(const std::string& path, std::uint32_t access, std::uint32_t share,
                           std::uint32_t disposition) override {
        // The open is recorded before it is passed on, so attempts that fail are counted too.
        // Opens is not cleared between calls and keeps growing within a test.
        Opens.push_back({path, access, share, disposition});
        return TMachineWrapper::OpenDevice(path, access, share, disposition);
    }
};

// The volume information of one letter raises instead of answering.
class TRaisingMachine : public TMachineWrapper {
public:
    using TMachineWrapper::TMachineWrapper;

    char RaisesFor = 'E';
    std::optional<TVolumeInformation> VolumeInformation(const std::string& root) override {
        if (root[0] == RaisesFor)
            throw std::runtime_error("device gone");
        return TMachineWrapper::VolumeInformation(root);
    }
};

// Runs GetDrives on the machine without a wrapper. Tests fill Machine.Drives first, and the
// results come back in that same order, so they can be checked by index.
class DriveList : public ::testing::Test {
protected:
    std::vector<TDiskDrive> Collect() {
        std::vector<TDiskDrive> drives;
        GetDrives(Machine, drives);
        return drives;
    }

    TSimulatedMachine Machine;
};

class DiskIdentification : public ::testing::Test {
protected:
    void SetUp() override {
        // Code 2 is what the simulated machine reports for a device that was not added. The line
        // ends are part of the messages and reappear in the expected error strings.
        Machine.ErrorMessages[2] = "The system cannot find the file specified.\r\n";
        Machine.ErrorMessages[AccessDenied] = "Access is denied.\r\n";
        Machine.ErrorMessages[InvalidFunction] = "Incorrect function.\r\n";
        Machine.ErrorMessages[IoDeviceError] = "The request could not be performed because of "
                                               "an I/O device error.\r\n";
    }

    // Each call also checks two rules that hold on success and failure alike: all opened devices
    // are closed again, and Models and Serials have equal length, because entry i of one belongs
    // to entry i of the other.
    TDiskIdentification Identify() {
        const TDiskIdentification found = IdentifyDisks(Recorder, Models, Serials);
        EXPECT_EQ(Machine.OpenDevices(), 0);
        EXPECT_EQ(Models.Count(), Serials.Count());
        return found;
    }

    TSimulatedMachine Machine;
    // Recorder is constructed from Machine, and members are initialised in the order of
    // declaration, so Machine has to stay above it. Tests set up devices on Machine and read the
    // opens from Recorder.
    TRecordingMachine Recorder{Machine};
    // Both lists start with an entry so that the tests comparing exact contents also prove that
    // IdentifyDisks discards what was there before.
    TNameList Models{"left over"};
    TNameList Serials{"left over"};
};

} // namespace

TEST_F(DriveList, RemovableCdAndNetworkDrivesCarryNoSizesOrFileSystem) {
    const TDiskFreeSpace space{1000, 2000};
    // The drives are given sizes and a volume on purpose: the zeros and empty strings expected
    // below then show that GetDrives ignores them for these types. The letter follows from the
    // type, so DriveRemovable, which is 2, becomes 'C'.
    for (std::uint32_t type : {DriveRemovable, DriveNetwork, DriveCDROM})
        Machine.Drives.push_back(Drive(static_cast<char>('A' + type), type, space, Volume(7)));
    const auto drives = Collect();
    ASSERT_EQ(drives.size(), 3u);
    for (const TDiskDrive& drive : drives) {
        EXPECT_EQ(drive.Size, 0);
        EXPECT_EQ(drive.Free, 0);
        EXPECT_EQ(drive.FileSystem, "");
        EXPECT_EQ(drive.VolumeSerial, 0u);
    }
    EXPECT_EQ(drives[0].Drive, 'C');
    EXPECT_EQ(drives[0].Type, DriveRemovable);
    EXPECT_EQ(drives[2].Type, DriveCDROM);
}

TEST_F(DriveList, FixedDrivesKeepLargeSizesAndTheirVolume) {
    // The LL suffix makes the product 64-bit; 40 * 1024^3 is 42949672960 and would overflow an
    // int. This size and the 5000000000 free bytes both exceed 32 bits, so a truncated value
    // anywhere on the way would show.
    const std::int64_t size = 40LL * 1024 * 1024 * 1024;
    // TDiskFreeSpace takes the free bytes first and the total second. Flags 0x1F leave bit 0x8000
    // clear, so C is not compressed; D has just that bit set and is.
    Machine.Drives = {Drive('C', DriveFixed, TDiskFreeSpace{5000000000LL, size},
                            Volume(0x1234ABCD, "NTFS", 0x0000001F)),
                      Drive('D', DriveFixed, TDiskFreeSpace{1, 2}, Volume(0x55, "FAT", 0x8000))};
    const auto drives = Collect();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Size, size);
    EXPECT_EQ(drives[0].Free, 5000000000LL);
    EXPECT_EQ(drives[0].FileSystem, "NTFS");
    EXPECT_EQ(drives[0].VolumeSerial, 0x1234ABCDu);
    EXPECT_FALSE(drives[0].Compressed);
    EXPECT_EQ(drives[0].Type, DriveFixed);
    EXPECT_TRUE(drives[1].Compressed);
}

TEST_F(DriveList, FreeSpaceNeedsTheExtendedQuery) {
    // With the extended query absent, sizes stay 0 for fixed and RAM drives although the simulated
    // drives have them. Volume information does not depend on it, so C still gets its file system.
    Machine.FreeSpaceExOffered = false;
    Machine.Drives = {Drive('C', DriveFixed, TDiskFreeSpace{1, 2}, Volume(9)),
                      Drive('R', DriveRam, TDiskFreeSpace{1, 2}, Volume(10))};
    const auto drives = Collect();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Size, 0);
    EXPECT_EQ(drives[0].FileSystem, "NTFS");
    EXPECT_EQ(drives[1].Size, 0);
}

TEST_F(DriveList, RamDisksHaveSizesButNoVolumeInformation) {
    // Both drives have volume serial 0, yet R keeps the type DriveRam. Its volume is not read, and
    // the comparison that turns a fixed drive into a substitution does not apply to it.
    Machine.Drives = {Drive('C', DriveFixed, TDiskFreeSpace{1, 2}, Volume(0)),
                      Drive('R', DriveRam, TDiskFreeSpace{3, 4}, Volume(0))};
    const auto drives = Collect();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[1].Type, DriveRam);
    EXPECT_EQ(drives[1].Size, 4);
    EXPECT_EQ(drives[1].Free, 3);
    EXPECT_EQ(drives[1].FileSystem, "");
}

TEST_F(DriveList, ADriveWithAnEarlierDrivesVolumeSerialIsASubstitution) {
    Machine.Drives = {Drive('C', DriveFixed, TDiskFreeSpace{1, 100}, Volume(0xC0FFEE)),
                      Drive('D', DriveFixed, TDiskFreeSpace{1, 50}, Volume(0xD0D0)),
                      Drive('S', DriveFixed, TDiskFreeSpace{1, 100}, Volume(0xC0FFEE))};
    TInventory inventory;
    GetDrives(Machine, inventory.Drives);
    ASSERT_EQ(inventory.Drives.size(), 3u);
    EXPECT_EQ(inventory.Drives[1].Type, DriveFixed);
    EXPECT_EQ(inventory.Drives[2].Type, DriveSubst);
    EXPECT_EQ(inventory.Drives[2].FileSystem, "NTFS");
    // The substitution S repeats the 100 bytes of C, so the total counts C and D only: 100 + 50 =
    // 150. S still keeps its own size and file system in the list.
    EXPECT_EQ(inventory.TotalSize(), 150);
    EXPECT_NE(inventory.RenderReport().find("[Drive2]\r\n Drive=S\r\n Type=Subst\r\n"),
              std::string::npos);
}

// A volume serial number of 0 matches every earlier drive without volume information.
TEST_F(DriveList, ZeroSerialAfterADriveWithoutVolumeInformationIsASubstitution) {
    // C comes first and has nothing to match. E leaves a serial of 0 behind, which F then equals.
    // G has no volume information at all, so its serial also stays 0 and it becomes a substitution
    // with an empty file system.
    Machine.Drives = {Drive('C', DriveFixed, TDiskFreeSpace{1, 2}, Volume(0)),
                      Drive('E', DriveCDROM),
                      Drive('F', DriveFixed, TDiskFreeSpace{1, 2}, Volume(0)),
                      Drive('G', DriveFixed, TDiskFreeSpace{1, 2}, std::nullopt)};
    const auto drives = Collect();
    ASSERT_EQ(drives.size(), 4u);
    EXPECT_EQ(drives[0].Type, DriveFixed);
    EXPECT_EQ(drives[2].Type, DriveSubst);
    EXPECT_EQ(drives[3].Type, DriveSubst);
    EXPECT_EQ(drives[3].FileSystem, "");
}

TEST_F(DriveList, UnknownTypesAreDropped) {
    // DriveSubst is dropped as well when the machine itself reports it: the type is only given by
    // comparing volume serials, not taken over from a drive.
    Machine.Drives = {Drive('A', 0), Drive('B', 1),          Drive('C', DriveFixed),
                      Drive('D', 7), Drive('E', DriveSubst), Drive('F', DriveRemovable)};
    const auto drives = Collect();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Drive, 'C');
    EXPECT_EQ(drives[1].Drive, 'F');
}

TEST(DriveListErrors, AnErrorEndsTheWalkKeepingTheDrivesSoFar) {
    TSimulatedMachine simulated;
    simulated.Drives = {
        Drive('C', DriveFixed, TDiskFreeSpace{1, 2}, Volume(1)), Drive('D', DriveCDROM),
        Drive('E', DriveFixed, TDiskFreeSpace{1, 2}, Volume(2)), Drive('F', DriveRemovable)};
    TRaisingMachine machine(simulated);
    // The list starts with one entry to show that GetDrives appends rather than clears. The
    // exception for E is caught inside GetDrives, so the result is Z, C and D, while E and the
    // untouched F are missing.
    std::vector<TDiskDrive> drives(1);
    drives[0].Drive = 'Z';
    GetDrives(machine, drives);
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0].Drive, 'Z');
    EXPECT_EQ(drives[1].Drive, 'C');
    EXPECT_EQ(drives[2].Drive, 'D');
}

TEST_F(DiskIdentification, OpensThePhysicalDrivesThenTheScsiPorts) {
    Machine.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "ST340016A", "3HS7ABCD"));
    Machine.AddDevice("\\\\.\\PhysicalDrive2", SmartDisk(2, "Maxtor 6Y080L0", "Y2ABCDEF"));
    const TDiskIdentification found = Identify();
    EXPECT_EQ(Models, (TNameList{"ST340016A", "Maxtor 6Y080L0"}));
    EXPECT_EQ(Serials, (TNameList{"3HS7ABCD", "Y2ABCDEF"}));
    EXPECT_FALSE(found.ScsiFound);
    EXPECT_EQ(found.FirstError, "");

    // Missing devices count here because attempts are recorded before they succeed or fail. The
    // four physical drives come first, so SCSI port n is found at index 4 + n.
    ASSERT_EQ(Recorder.Opens.size(), 4u + 16u);
    const std::uint32_t readWrite = 0xC0000000;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Recorder.Opens[i],
                  (TRecordingMachine::TOpen{"\\\\.\\PhysicalDrive" + std::to_string(i), readWrite,
                                            3, 3}));
    for (int port = 0; port < 16; ++port)
        EXPECT_EQ(Recorder.Opens[4 + port],
                  (TRecordingMachine::TOpen{"\\\\.\\Scsi" + std::to_string(port) + ":", readWrite,
                                            3, 3}));
}

TEST_F(DiskIdentification, TheWindows95FamilyAsksTheSmartDriverForEveryDriveNumber) {
    Machine.Version.Platform = 1;
    Machine.AddDevice("\\\\.\\SMARTVSD", SmartDevice({{0, {"QUANTUM FIREBALL", "171912345"}},
                                                      {3, {"IBM-DTLA-307030", "YKEYK123"}}}));
    // This device is a decoy: if the physical drives were opened on this platform, the model "Not
    // asked" would appear in the list.
    Machine.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "Not asked", "x"));
    Identify();
    EXPECT_EQ(Models, (TNameList{"QUANTUM FIREBALL", "IBM-DTLA-307030"}));
    // The same path is opened four times with the same parameters; the drive number travels only
    // in the request. Numbers 0 and 3 are answered, and the failures of 1 and 2 between them do
    // not stop the loop.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Recorder.Opens[i], (TRecordingMachine::TOpen{"\\\\.\\SMARTVSD", 0, 0, 1}));
}

TEST_F(DiskIdentification, OnlyDriveZeroRecordsAnErrorAndTheFirstErrorWins) {
    struct TCase {
        const char* Name;
        std::function<void(TSimulatedMachine&)> Build;
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {"drive 0 cannot be opened",
         [](TSimulatedMachine& m) {
             m.AddDevice("\\\\.\\PhysicalDrive0", TSimulatedDevice{AccessDenied, {}});
             // The inquiry on port 0 fails later with a different code, which must not replace the
             // error already recorded for drive 0.
             m.AddDevice("\\\\.\\Scsi0:", Failing(InvalidFunction));
         },
         "Error on GetPhysicalDeviceHandle (errcode=5): Access is denied.\r\n"},
        {"drive 0 is missing", [](TSimulatedMachine&) {},
         "Error on GetPhysicalDeviceHandle (errcode=2): The system cannot find the file "
         "specified.\r\n"},
        {"the request for drive 0 fails",
         [](TSimulatedMachine& m) { m.AddDevice("\\\\.\\PhysicalDrive0", Failing(1)); },
         "SMART Identify command failed (errcode=1): Incorrect function.\r\n"},
        {"drives 1 to 3 fail, then the inquiry",
         [](TSimulatedMachine& m) {
             // Drive 0 answers with a blank model, which adds no disk but is no error either.
             // Drives 1 to 3 then fail to open or to answer without leaving a trace, so the first
             // recorded error is the inquiry on port 1. The SCSI messages carry no errcode.
             m.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "", ""));
             m.AddDevice("\\\\.\\PhysicalDrive1", TSimulatedDevice{AccessDenied, {}});
             m.AddDevice("\\\\.\\PhysicalDrive2", Failing(InvalidFunction));
             m.AddDevice("\\\\.\\PhysicalDrive3", Failing(IoDeviceError));
             m.AddDevice("\\\\.\\Scsi1:", Failing(InvalidFunction));
         },
         "Error on GetScsiInquiryData: Incorrect function.\r\n"},
        {"a miniport request fails",
         [](TSimulatedMachine& m) {
             m.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "", ""));
             // The inquiry lists targets 0 and 1, but only 1 has an entry, so the request for
             // target 0 fails and supplies the message.
             m.AddDevice("\\\\.\\Scsi2:", ScsiPort({{0, 1}}, {{1, {"Disk", "1"}}}));
         },
         "Error on SmartIdentifyMiniport: The request could not be performed because of an I/O "
         "device error.\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Devices of the previous case would otherwise remain and could supply an error or a disk
        // of their own.
        Machine.Devices.clear();
        c.Build(Machine);
        EXPECT_EQ(Identify().FirstError, c.Error);
    }
}

TEST_F(DiskIdentification, DriveZeroFailingDoesNotHideDriveOne) {
    Machine.AddDevice("\\\\.\\PhysicalDrive0", TSimulatedDevice{AccessDenied, {}});
    Machine.AddDevice("\\\\.\\PhysicalDrive1", SmartDisk(1, "WDC WD800JB-00JJC0", "WD-WCAM1234"));
    const TDiskIdentification found = Identify();
    EXPECT_EQ(Models, (TNameList{"WDC WD800JB-00JJC0"}));
    EXPECT_EQ(Serials, (TNameList{"WD-WCAM1234"}));
    // The error is kept although a disk was found. It is up to the caller to decide whether to
    // show it.
    EXPECT_EQ(found.FirstError,
              "Error on GetPhysicalDeviceHandle (errcode=5): Access is denied.\r\n");
}

TEST_F(DiskIdentification, RepeatedAndBlankModelsAreIgnored) {
    // A model that is blank or already listed, compared without regard to case, is dropped
    // together with its serial. So BLANK1, SECOND and ZERO vanish, even though SECOND differs from
    // FIRST. An empty serial is kept beside its model, since the lists must stay parallel.
    Machine.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "   ", "BLANK1"));
    Machine.AddDevice("\\\\.\\PhysicalDrive1", SmartDisk(1, "ST3120026A", "FIRST"));
    Machine.AddDevice("\\\\.\\PhysicalDrive2", SmartDisk(2, "st3120026a", "SECOND"));
    Machine.AddDevice("\\\\.\\PhysicalDrive3", SmartDisk(3, "Empty Serial", ""));
    Machine.AddDevice("\\\\.\\Scsi0:", ScsiPort({{0}}, {{0, {"", "ZERO"}}}));
    const TDiskIdentification found = Identify();
    EXPECT_EQ(Models, (TNameList{"ST3120026A", "Empty Serial"}));
    EXPECT_EQ(Serials, (TNameList{"FIRST", ""}));
    // ScsiFound is set although the port's only disk was dropped for its blank model.
    EXPECT_TRUE(found.ScsiFound);
}

TEST_F(DiskIdentification, ScsiPortsReachEveryTargetOfEveryBus) {
    // A port that cannot be opened does not end the walk. Port 3 has targets 0 and 1 on its first
    // bus and 4 on its second, and port 15 has one bus without targets, which adds nothing.
    Machine.AddDevice("\\\\.\\Scsi0:", TSimulatedDevice{AccessDenied, {}});
    Machine.AddDevice("\\\\.\\Scsi3:",
                      ScsiPort({{0, 1}, {4}}, {{0, {"IC35L060AVV207-0", "VNVB01G2"}},
                                               {1, {"HDS722580VLAT20", "VN6R3"}},
                                               {4, {"ST380011A", "5JV1"}}}));
    Machine.AddDevice("\\\\.\\Scsi15:", ScsiPort({{}}, {}));
    const TDiskIdentification found = Identify();
    EXPECT_EQ(Models, (TNameList{"IC35L060AVV207-0", "HDS722580VLAT20", "ST380011A"}));
    EXPECT_EQ(Serials, (TNameList{"VNVB01G2", "VN6R3", "5JV1"}));
    EXPECT_TRUE(found.ScsiFound);
    EXPECT_EQ(found.FirstError,
              "Error on GetPhysicalDeviceHandle (errcode=2): The system cannot find the file "
              "specified.\r\n");
}

TEST_F(DiskIdentification, ADiskSeenBySmartAndScsiIsListedOnce) {
    Machine.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "Maxtor 6Y120P0", "Y40ABC"));
    Machine.AddDevice("\\\\.\\Scsi0:", ScsiPort({{0}}, {{0, {"Maxtor 6Y120P0", "Y40ABC"}}}));
    const TDiskIdentification found = Identify();
    EXPECT_EQ(Models, (TNameList{"Maxtor 6Y120P0"}));
    // The flag is set even though the port added no new model, which matters to the merge: disks
    // found through SCSI change what happens to names without serials.
    EXPECT_TRUE(found.ScsiFound);
}

TEST_F(DiskIdentification, ShortAnswersYieldNothing) {
    TSimulatedDevice shortSmart;
    shortSmart.Answer = [](std::uint32_t, const std::string&, std::size_t) {
        // The request succeeds with 16 bytes, fewer than SmartOutputSize. Such an answer is
        // skipped without recording an error, unlike a request that fails.
        return TDeviceRequest{true, std::string(16, '\0'), 0};
    };
    Machine.AddDevice("\\\\.\\PhysicalDrive0", shortSmart);
    TSimulatedDevice shortPort = ScsiPort({{0}}, {});
    // The capture copies the original Answer before the assignment replaces it, so the inquiry is
    // still passed to the real port. Only the miniport answer is cut short, to 44 bytes.
    shortPort.Answer = [inquiry = shortPort.Answer](std::uint32_t code, const std::string& input,
                                                    std::size_t size) {
        if (code == ScsiMiniport)
            return TDeviceRequest{true, std::string(44, 'x'), 0};
        return inquiry(code, input, size);
    };
    Machine.AddDevice("\\\\.\\Scsi0:", shortPort);
    const TDiskIdentification found = Identify();
    EXPECT_TRUE(Models.Empty());
    EXPECT_TRUE(found.ScsiFound);
    EXPECT_EQ(found.FirstError, "");
}

namespace {

// Collection step 19 merging the identified disks into the registry's disk-drive names.
class DiskSerialMerge : public ::testing::Test {
protected:
    void SetUp() override {
        // The classes have to be registered before DiskNames looks up "DiskDrive" in the table.
        RegisterAgentDeviceClasses(Classes);
        Machine.ErrorMessages[AccessDenied] = "Access is denied.\r\n";
    }

    // Runs the complete collection into Inventory, not just the disk step, and returns the text
    // passed to the callback. Names assigned through DiskNames beforehand play the part of those
    // read from the registry.
    std::vector<std::string> Collect() {
        std::vector<std::string> lines;
        CollectInventoryInto(Inventory, Settings, Classes, Machine,
                             [&lines](const std::string& text) { lines.push_back(text); });
        EXPECT_EQ(Machine.OpenDevices(), 0);
        return lines;
    }

    // Returns a reference into Inventory, so assigning to it prepares the merge and reading it
    // after Collect gives the result. Fetch it again after Inventory has been replaced.
    TNameList& DiskNames() {
        return Inventory.DevicesOfClass(Classes.Get("DiskDrive"), true)->Devices;
    }

    // The whole text has to match, including the two leading spaces and the line end.
    static bool Shows(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    TDeviceClassTable Classes;
    TCollectSettings Settings;
    TSimulatedMachine Machine;
    TInventory Inventory;
};

} // namespace

TEST_F(DiskSerialMerge, AMatchingNameIsReplacedAndTheOthersStay) {
    Machine.AddDevice("\\\\.\\PhysicalDrive0", TSimulatedDevice{AccessDenied, {}});
    Machine.AddDevice("\\\\.\\PhysicalDrive1", SmartDisk(1, "WDC WD400BB-00CAA0", "WD-123"));
    // The second name differs from the model only in case. It is replaced in place by the spelling
    // of the device plus the serial, and its neighbours keep their positions.
    DiskNames() = TNameList{"Generic USB disk", "wdc wd400bb-00caa0", "Other disk"};
    const auto lines = Collect();
    EXPECT_EQ(DiskNames(),
              (TNameList{"Generic USB disk", "WDC WD400BB-00CAA0 (Serial: WD-123)", "Other disk"}));
    // Drive 0 does record an error, but it is not shown because drive 1 yielded a model.
    EXPECT_FALSE(Shows(lines, "  Error on GetPhysicalDeviceHandle (errcode=5): Access is "
                              "denied.\r\n"));
    EXPECT_NE(Inventory.RenderReport().find(
                  " Class=DiskDrive\r\n Name=WDC WD400BB-00CAA0 (Serial: WD-123)\r\n"),
              std::string::npos);
}

TEST_F(DiskSerialMerge, NamesWithoutSerialsGoWhenSwitchedOffOrFoundThroughScsi) {
    struct TCase {
        const char* Name;
        bool WithoutSerials;
        bool ThroughScsi;
        TNameList Registry;
    };
    // Each case meets just one condition for dropping the old names. The first two have two names
    // against one model, so the counts differ; the last keeps the setting on and avoids SCSI, but
    // has one name for one model. None of the old names matches the model, yet only the model
    // remains.
    const std::vector<TCase> cases = {
        {"switched off", false, false, {"Old disk", "Second disk"}},
        {"found through a SCSI port", true, true, {"Old disk", "Second disk"}},
        {"as many models as names", true, false, {"Old disk"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Machine.Devices.clear();
        Inventory = TInventory();
        Settings.HDWithoutSerials = c.WithoutSerials;
        if (c.ThroughScsi)
            Machine.AddDevice("\\\\.\\Scsi0:", ScsiPort({{0}}, {{0, {"ST380011A", "5JV1"}}}));
        else
            Machine.AddDevice("\\\\.\\PhysicalDrive0", SmartDisk(0, "ST380011A", "5JV1"));
        // The names must be set after Inventory has been replaced above, or they would be lost
        // with the old one.
        DiskNames() = c.Registry;
        Collect();
        EXPECT_EQ(DiskNames(), (TNameList{"ST380011A (Serial: 5JV1)"}));
    }
}

TEST_F(DiskSerialMerge, WithoutAModelTheErrorIsShownAndTheNamesStay) {
    Machine.AddDevice("\\\\.\\PhysicalDrive0", TSimulatedDevice{AccessDenied, {}});
    DiskNames() = TNameList{"WDC WD400BB-00CAA0"};
    const auto lines = Collect();
    // With no model at all the error from drive 0 is passed to the callback, indented by two
    // spaces, and the registry name stays as it was, without a serial.
    EXPECT_TRUE(
        Shows(lines, "  Error on GetPhysicalDeviceHandle (errcode=5): Access is denied.\r\n"));
    EXPECT_EQ(DiskNames(), (TNameList{"WDC WD400BB-00CAA0"}));
}
