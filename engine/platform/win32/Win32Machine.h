// This Windows computer answered through the machine interface, on the Windows API.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/platform/win32/Win32Handle.h"
#include "engine/platform/win32/Win32Registry.h"

#include <map>

namespace quillery {

// Answers each query of the machine interface with calls to the system, mostly without keeping
// anything between calls. What it does hold is the registry view, the shared name resolver and the
// devices opened for requests. Device calls depend on one another: OpenDevice files the handle in
// OpenDevices, DeviceIoControl looks it up there and CloseDevice removes it. The map has no lock,
// so device calls from several threads need one outside. Owning those handles also makes the
// machine impossible to copy.
class TWin32Machine : public Machine {
public:
    TWin32Machine();

    // The reference points into this object and must not be used after the machine is gone.
    const Registry& GetRegistry() const override { return RegistryView; }
    bool StartSocketLayer(int major, int minor) override;
    TNamedResult UserName() override;
    TNamedResult ComputerName() override;
    std::string SystemErrorMessage(std::uint32_t code) override;
    std::uint64_t PhysicalMemory() override;
    // Callers share ownership, so a resolver they hold outlives the machine if need be.
    std::shared_ptr<HostResolver> Resolver() override { return Names; }
    TVersionInfo GetVersion() override;
    // Win32Api.h, included through Win32Handle.h, undoes the system macro of this name; otherwise
    // the method would be declared under another name and no longer override.
    TVersionInfoEx GetVersionEx() override;
    std::optional<TFileVersion> FileVersion(const std::string& path) override;
    bool LibraryAvailable(const std::string& library) override;
    bool FunctionAvailable(const std::string& library, const std::string& function) override;
    TAccountInfo NetUserGetInfo(const std::string& loginName) override;
    TNamedResult LocalHostName() override;
    // False means only that the function could not be bound. A request the system refuses still
    // returns true, with the reason in its CompletionCode.
    bool Netbios(TNetbiosRequest& request) override;
    bool SnmpExtensionInit(std::uint32_t tickCount) override;
    bool SnmpGetNext(std::vector<TSnmpVarBind>& list) override;
    std::uint32_t TickCount() override;
    std::optional<TCpuidRegisters> Cpuid(std::uint32_t leaf) override;
    std::uint32_t ProcessorType() override;
    std::uint32_t ProcessorCount() override;
    std::uint64_t TimeStampCounter() override;
    TPriorities GetPriorities() override;
    // Acts on the whole process and on the calling thread, so restoring saved priorities must
    // happen on the thread that read them.
    void SetPriorities(const TPriorities& priorities) override;
    // Only names the highest values; nothing is raised until they are passed to SetPriorities.
    TPriorities HighestPriorities() override;
    std::optional<std::string> ReadBiosMemory(std::uint32_t address, std::size_t length) override;
    // No value means the enumeration failed, while an empty list means there are no printers.
    std::optional<std::vector<TPrinterInfo>> EnumPrinters() override;
    bool EnumDisplayDevices(const std::string& device, std::uint32_t index,
                            TDisplayDevice& answer) override;
    std::optional<TDisplayMode> DisplayDeviceCaps() override;
    std::optional<TDisplayMode> EnumDisplaySettings() override;
    std::uint32_t WaveOutCount() override;
    std::optional<std::string> WaveOutProductName(std::uint32_t device) override;
    std::uint32_t LogicalDrives() override;
    std::uint32_t DriveType(const std::string& root) override;
    bool HasDiskFreeSpaceEx() override;
    std::optional<TDiskFreeSpace> DiskFreeSpace(const std::string& root) override;
    std::optional<TVolumeInformation> VolumeInformation(const std::string& root) override;
    TDeviceOpen OpenDevice(const std::string& path, std::uint32_t access, std::uint32_t share,
                           std::uint32_t disposition) override;
    TDeviceRequest DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                   const std::string& input, std::size_t outputSize) override;
    void CloseDevice(TDeviceHandle device) override;
    std::string WindowsFolder() override;
    std::optional<std::string> SpecialFolderPath(int folderId) override;
    std::vector<TFolderEntry> ListFolder(const std::string& folder,
                                         const std::string& pattern) override;
    std::optional<std::string> QueryFileVersionValue(const std::string& file,
                                                     const std::string& subBlock) override;
    bool FileExists(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    TWin32Registry RegistryView;
    // Created once in the constructor, so every call of Resolver hands out the same object.
    std::shared_ptr<HostResolver> Names;
    // The devices open for device requests, by the handle the caller holds; closed when the
    // caller closes them or, at the latest, with the machine.
    std::map<TDeviceHandle, TSystemHandle> OpenDevices;
};

} // namespace quillery
