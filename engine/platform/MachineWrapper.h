// Machines and registries that forward every call to another one, for fault injection: a test or
// a benchmark derives from the wrapper and overrides just the calls it wants to fail, watch or
// answer differently; everything else is the wrapped machine's answer.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

// Forwards every registry read to the wrapped registry, which must outlive the wrapper.
class TRegistryWrapper : public Registry {
public:
    // Stores only the reference. A temporary registry passed here would be gone after the full
    // expression, leaving later reads dangling.
    explicit TRegistryWrapper(const Registry& target) : Wrapped(target) {}

    // Gives the registry beneath, so reads made through it skip a derived class's overrides. An
    // override can use it to get the unaltered answer.
    const Registry& Target() const { return Wrapped; }

    // The three reads are forwarded independently. A derived class that hides a key here still
    // lets SubKeys list it and Value read from it unless those are overridden too.
    bool KeyExists(TRegRoot root, const std::string& key) const override {
        return Wrapped.KeyExists(root, key);
    }
    std::vector<std::string> SubKeys(TRegRoot root, const std::string& key) const override {
        return Wrapped.SubKeys(root, key);
    }
    std::optional<TRegValue> Value(TRegRoot root, const std::string& key,
                                   const std::string& name) const override {
        return Wrapped.Value(root, key, name);
    }

private:
    const Registry& Wrapped;
};

// Forwards every call to the wrapped machine, which must outlive the wrapper. The wrapper is a
// machine of its own to the engine: the functions the engine binds through it are recorded in the
// wrapper's BoundFunctions.
class TMachineWrapper : public Machine {
public:
    // Takes a non-const reference because most machine calls are non-const. Machine is not
    // copyable, so to stack one plain wrapper on another, pass the inner one as a Machine&; passed
    // under its own type it selects the deleted copy constructor.
    explicit TMachineWrapper(Machine& target) : Wrapped(target) {}

    // Const here covers the wrapper only: the machine returned can still be changed through it.
    Machine& Target() const { return Wrapped; }

    // Hands out the wrapped machine's own registry, not a TRegistryWrapper. To alter registry
    // reads, a derived class overrides this and returns a registry it keeps as a member, since the
    // caller receives a reference.
    const Registry& GetRegistry() const override { return Wrapped.GetRegistry(); }
    bool StartSocketLayer(int major, int minor) override {
        return Wrapped.StartSocketLayer(major, minor);
    }
    TNamedResult UserName() override { return Wrapped.UserName(); }
    TNamedResult ComputerName() override { return Wrapped.ComputerName(); }
    std::string SystemErrorMessage(std::uint32_t code) override {
        return Wrapped.SystemErrorMessage(code);
    }
    std::uint64_t PhysicalMemory() override { return Wrapped.PhysicalMemory(); }
    // Lookups made on the returned resolver no longer pass through this wrapper. To make them fail
    // or stall, override this to return another HostResolver, one that holds no reference to the
    // wrapper because worker threads may still be using it later.
    std::shared_ptr<HostResolver> Resolver() override { return Wrapped.Resolver(); }
    TVersionInfo GetVersion() override { return Wrapped.GetVersion(); }
    TVersionInfoEx GetVersionEx() override { return Wrapped.GetVersionEx(); }
    std::optional<TFileVersion> FileVersion(const std::string& path) override {
        return Wrapped.FileVersion(path);
    }
    bool LibraryAvailable(const std::string& library) override {
        return Wrapped.LibraryAvailable(library);
    }
    // Asked separately from LibraryAvailable, so reporting a library as missing there does not
    // make its functions missing here.
    bool FunctionAvailable(const std::string& library, const std::string& function) override {
        return Wrapped.FunctionAvailable(library, function);
    }
    TAccountInfo NetUserGetInfo(const std::string& loginName) override {
        return Wrapped.NetUserGetInfo(loginName);
    }
    TNamedResult LocalHostName() override { return Wrapped.LocalHostName(); }
    // The wrapped machine writes into the caller's own request. An override can imitate a refused
    // request by setting CompletionCode, for example to 5 for a timeout, and returning true;
    // returning false stands for a call that raised.
    bool Netbios(TNetbiosRequest& request) override { return Wrapped.Netbios(request); }
    bool SnmpExtensionInit(std::uint32_t tickCount) override {
        return Wrapped.SnmpExtensionInit(tickCount);
    }
    // The list is both question and answer, so an override that wants the names asked for must
    // copy them before forwarding.
    bool SnmpGetNext(std::vector<TSnmpVarBind>& list) override { return Wrapped.SnmpGetNext(list); }
    std::uint32_t TickCount() override { return Wrapped.TickCount(); }
    std::optional<TCpuidRegisters> Cpuid(std::uint32_t leaf) override {
        return Wrapped.Cpuid(leaf);
    }
    std::uint32_t ProcessorType() override { return Wrapped.ProcessorType(); }
    std::uint32_t ProcessorCount() override { return Wrapped.ProcessorCount(); }
    std::uint64_t TimeStampCounter() override { return Wrapped.TimeStampCounter(); }
    TPriorities GetPriorities() override { return Wrapped.GetPriorities(); }
    // Takes effect on the wrapped machine; nothing is remembered here. An override that drops the
    // call leaves GetPriorities reporting the old values.
    void SetPriorities(const TPriorities& priorities) override {
        Wrapped.SetPriorities(priorities);
    }
    TPriorities HighestPriorities() override { return Wrapped.HighestPriorities(); }
    std::optional<std::string> ReadBiosMemory(std::uint32_t address, std::size_t length) override {
        return Wrapped.ReadBiosMemory(address, length);
    }
    std::optional<std::vector<TPrinterInfo>> EnumPrinters() override {
        return Wrapped.EnumPrinters();
    }
    bool EnumDisplayDevices(const std::string& device, std::uint32_t index,
                            TDisplayDevice& answer) override {
        return Wrapped.EnumDisplayDevices(device, index, answer);
    }
    std::optional<TDisplayMode> DisplayDeviceCaps() override { return Wrapped.DisplayDeviceCaps(); }
    std::optional<TDisplayMode> EnumDisplaySettings() override {
        return Wrapped.EnumDisplaySettings();
    }
    std::uint32_t WaveOutCount() override { return Wrapped.WaveOutCount(); }
    std::optional<std::string> WaveOutProductName(std::uint32_t device) override {
        return Wrapped.WaveOutProductName(device);
    }
    std::uint32_t LogicalDrives() override { return Wrapped.LogicalDrives(); }
    std::uint32_t DriveType(const std::string& root) override { return Wrapped.DriveType(root); }
    // Does not gate DiskFreeSpace, which keeps forwarding even when an override answers false
    // here.
    bool HasDiskFreeSpaceEx() override { return Wrapped.HasDiskFreeSpaceEx(); }
    std::optional<TDiskFreeSpace> DiskFreeSpace(const std::string& root) override {
        return Wrapped.DiskFreeSpace(root);
    }
    std::optional<TVolumeInformation> VolumeInformation(const std::string& root) override {
        return Wrapped.VolumeInformation(root);
    }
    // The handle comes from the wrapped machine and is meaningful only there. An override that
    // makes up its own handles must also catch them in DeviceIoControl and CloseDevice, or they
    // would be passed to a machine that never issued them.
    TDeviceOpen OpenDevice(const std::string& path, std::uint32_t access, std::uint32_t share,
                           std::uint32_t disposition) override {
        return Wrapped.OpenDevice(path, access, share, disposition);
    }
    TDeviceRequest DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                   const std::string& input, std::size_t outputSize) override {
        return Wrapped.DeviceIoControl(device, code, input, outputSize);
    }
    // Destroying the wrapper closes nothing, so a device opened through it needs this call or
    // stays open as long as the wrapped machine does.
    void CloseDevice(TDeviceHandle device) override { Wrapped.CloseDevice(device); }
    std::string WindowsFolder() override { return Wrapped.WindowsFolder(); }
    std::optional<std::string> SpecialFolderPath(int folderId) override {
        return Wrapped.SpecialFolderPath(folderId);
    }
    std::vector<TFolderEntry> ListFolder(const std::string& folder,
                                         const std::string& pattern) override {
        return Wrapped.ListFolder(folder, pattern);
    }
    std::optional<std::string> QueryFileVersionValue(const std::string& file,
                                                     const std::string& subBlock) override {
        return Wrapped.QueryFileVersionValue(file, subBlock);
    }
    bool FileExists(const std::string& path) override { return Wrapped.FileExists(path); }
    std::optional<std::string> ReadFile(const std::string& path) override {
        return Wrapped.ReadFile(path);
    }
    // An override that returns without forwarding removes the wait, while TickCount still gives
    // the wrapped machine's count.
    void Sleep(std::uint32_t milliseconds) override { Wrapped.Sleep(milliseconds); }

private:
    // Not owned, and as a reference it cannot be pointed at another machine after construction.
    Machine& Wrapped;
};

} // namespace quillery
