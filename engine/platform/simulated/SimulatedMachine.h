// A machine whose every answer is data: built by tests, or loaded from a machine folder.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/platform/RegistryTree.h"
#include "engine/platform/simulated/SimulatedResolver.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quillery {

// One LAN adapter number of the simulated NetBIOS: the results of its requests and the
// adapter address its status reports.
struct TSimulatedLana {
    std::uint8_t Number = 0;
    std::uint8_t ResetResult = 0;
    std::uint8_t StatusResult = 0;
    std::string Address; // six bytes
    bool Raises = false; // the platform call raises instead of returning
};

// One row of the simulated SNMP interface table.
struct TSimulatedInterface {
    std::int64_t Type = 6;
    std::string PhysAddress;
};

// A display adapter of the simulated display enumeration, with its monitors.
struct TSimulatedAdapter {
    TDisplayDevice Adapter;
    std::vector<TDisplayDevice> Monitors;
};

// A drive letter of the simulated machine.
struct TSimulatedDrive {
    char Letter = 'C';
    std::uint32_t Type = 3;
    std::optional<TDiskFreeSpace> Space;
    std::optional<TVolumeInformation> Volume;
};

// A device that answers device requests.
struct TSimulatedDevice {
    std::uint32_t OpenError = 0; // non-zero: opening fails with this code
    std::function<TDeviceRequest(std::uint32_t code, const std::string& input,
                                 std::size_t outputSize)>
        Answer;
};

class TSimulatedMachine : public Machine {
public:
    TSimulatedMachine();

    // Answers, set freely before the machine is asked.
    TRegistryTree RegistryData;
    bool SocketLayerStarts = true;
    // Each call takes the first answer; the last one stays for every later call.
    std::deque<TNamedResult> UserNames;
    TNamedResult Computer;
    std::map<std::uint32_t, std::string> ErrorMessages;
    std::uint64_t MemoryBytes = 0;
    std::shared_ptr<TSimulatedResolver> Names;

    TVersionInfo Version{true, 2, 5, 1, ""};
    TVersionInfoEx VersionEx{true, 1, 0, 0};
    // By path or system file name, case ignored.
    std::map<std::string, TFileVersion> FileVersions;
    // Loadable libraries and the functions each offers, names in lower case.
    std::map<std::string, std::set<std::string>> Libraries;
    void AddLibrary(const std::string& library, const std::vector<std::string>& functions);
    // Accounts by login name, case ignored; an unknown account gives status 2221.
    std::map<std::string, TAccountInfo> Accounts;

    // The socket layer's host name; answered only once the socket layer was started.
    TNamedResult LocalHost{true, "simulated", 0};
    std::uint8_t NetbiosEnumerateResult = 0;
    bool NetbiosEnumerateRaises = false;
    std::vector<TSimulatedLana> Lanas;
    bool SnmpInitSucceeds = true;
    std::vector<TSimulatedInterface> Interfaces;
    std::uint32_t Ticks = 1000;

    // Leaves of the CPUID instruction; HasCpuid false when the processor has none.
    bool HasCpuid = true;
    std::map<std::uint32_t, TCpuidRegisters> CpuidLeaves;
    std::uint32_t ProcessorTypeNumber = 586;
    std::uint32_t Processors = 1;
    // The time-stamp counter advances by this many ticks for every millisecond slept.
    std::uint64_t CounterTicksPerMillisecond = 0;
    std::uint64_t Counter = 0;
    TPriorities Priorities{32, 0};
    // Every priority change, in order.
    std::vector<TPriorities> PriorityChanges;

    // Bytes of the BIOS memory area by physical address.
    std::map<std::uint32_t, std::string> BiosMemory;
    // None: the printer enumeration fails.
    std::optional<std::vector<TPrinterInfo>> Printers = std::vector<TPrinterInfo>{};
    std::vector<TSimulatedAdapter> DisplayAdapters;
    std::optional<TDisplayMode> DeviceCaps;
    std::optional<TDisplayMode> DisplaySettingsMode;
    // Wave-output devices; none where a device's capabilities cannot be read.
    std::vector<std::optional<std::string>> WaveOutDevices;

    std::vector<TSimulatedDrive> Drives;
    bool FreeSpaceExOffered = true;
    // Devices by system path, case ignored; a path not listed cannot be opened (error 2).
    std::map<std::string, TSimulatedDevice> Devices;
    void AddDevice(const std::string& path, TSimulatedDevice device);
    // Handles still open.
    int OpenDevices() const { return static_cast<int>(OpenHandles.size()); }

    std::string WindowsDirectory = "C:\\WINDOWS";
    // Special folder paths by folder id; a missing id has no path.
    std::map<int, std::string> SpecialFolders;

    // A file of the machine under its Windows path ("C:\Inventory.txt"); case is ignored.
    void AddFile(const std::string& path, std::string content);
    // What the machine was asked to sleep, in order.
    std::vector<std::uint32_t> Sleeps;

    const Registry& GetRegistry() const override { return RegistryData; }
    bool StartSocketLayer(int major, int minor) override;
    TNamedResult UserName() override;
    TNamedResult ComputerName() override { return Computer; }
    std::string SystemErrorMessage(std::uint32_t code) override;
    std::uint64_t PhysicalMemory() override { return MemoryBytes; }
    std::shared_ptr<HostResolver> Resolver() override { return Names; }
    TVersionInfo GetVersion() override { return Version; }
    TVersionInfoEx GetVersionEx() override { return VersionEx; }
    std::optional<TFileVersion> FileVersion(const std::string& path) override;
    bool LibraryAvailable(const std::string& library) override;
    bool FunctionAvailable(const std::string& library, const std::string& function) override;
    TAccountInfo NetUserGetInfo(const std::string& loginName) override;
    TNamedResult LocalHostName() override;
    bool Netbios(TNetbiosRequest& request) override;
    bool SnmpExtensionInit(std::uint32_t tickCount) override;
    bool SnmpGetNext(std::vector<TSnmpVarBind>& list) override;
    std::uint32_t TickCount() override { return Ticks; }
    std::optional<TCpuidRegisters> Cpuid(std::uint32_t leaf) override;
    std::uint32_t ProcessorType() override { return ProcessorTypeNumber; }
    std::uint32_t ProcessorCount() override { return Processors; }
    std::uint64_t TimeStampCounter() override { return Counter; }
    TPriorities GetPriorities() override { return Priorities; }
    void SetPriorities(const TPriorities& priorities) override;
    TPriorities HighestPriorities() override { return {256, 15}; }
    std::optional<std::string> ReadBiosMemory(std::uint32_t address, std::size_t length) override;
    std::optional<std::vector<TPrinterInfo>> EnumPrinters() override { return Printers; }
    bool EnumDisplayDevices(const std::string& device, std::uint32_t index,
                            TDisplayDevice& answer) override;
    std::optional<TDisplayMode> DisplayDeviceCaps() override { return DeviceCaps; }
    std::optional<TDisplayMode> EnumDisplaySettings() override { return DisplaySettingsMode; }
    std::uint32_t WaveOutCount() override;
    std::optional<std::string> WaveOutProductName(std::uint32_t device) override;
    std::uint32_t LogicalDrives() override;
    std::uint32_t DriveType(const std::string& root) override;
    bool HasDiskFreeSpaceEx() override { return FreeSpaceExOffered; }
    std::optional<TDiskFreeSpace> DiskFreeSpace(const std::string& root) override;
    std::optional<TVolumeInformation> VolumeInformation(const std::string& root) override;
    TDeviceOpen OpenDevice(const std::string& path, std::uint32_t access, std::uint32_t share,
                           std::uint32_t disposition) override;
    TDeviceRequest DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                   const std::string& input, std::size_t outputSize) override;
    void CloseDevice(TDeviceHandle device) override;
    std::string WindowsFolder() override { return WindowsDirectory; }
    std::optional<std::string> SpecialFolderPath(int folderId) override;
    std::vector<TFolderEntry> ListFolder(const std::string& folder,
                                         const std::string& pattern) override;
    std::optional<std::string> QueryFileVersionValue(const std::string& file,
                                                     const std::string& subBlock) override;
    bool FileExists(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    std::map<std::string, std::string> Files;
    // Each file's path as it was added, by its case-folded path (folder listings show it).
    std::map<std::string, std::string> FilePaths;
    bool SocketLayerStarted = false;
    std::map<TDeviceHandle, std::string> OpenHandles;
    TDeviceHandle NextHandle = 100;
};

} // namespace quillery
