// What the collection engine asks of an operating system. The collection steps never call the
// system themselves; they ask the machine chosen at start-up (this host, or a simulated one).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillery {

// Registry roots the engine reads from.
enum class TRegRoot { LocalMachine, CurrentUser, ClassesRoot, Users, CurrentConfig };

// Registry value types, numbered as the system numbers them.
enum class TRegType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    DWord = 4,
    DWordBigEndian = 5,
    Link = 6,
    MultiString = 7,
    ResourceList = 8,
    FullResourceDescriptor = 9,
    ResourceRequirements = 10,
    QWord = 11,
};

// A registry value as type and raw bytes. Strings are held as text bytes without terminator;
// a multi-string holds its items separated by zero bytes; numbers are little-endian.
struct TRegValue {
    TRegType Type = TRegType::None;
    std::string Data;
};

// A read-only registry view. Every failure reads as "not found".
class Registry {
public:
    virtual ~Registry() = default;
    // Key paths are relative to the root; separators are backslashes; case is ignored.
    virtual bool KeyExists(TRegRoot root, const std::string& key) const = 0;
    // Names of the subkeys in enumeration order; empty when the key is missing.
    virtual std::vector<std::string> SubKeys(TRegRoot root, const std::string& key) const = 0;
    virtual std::optional<TRegValue> Value(TRegRoot root, const std::string& key,
                                           const std::string& name) const = 0;
};

// A name and the system error code that came with it (0 on success).
struct TNamedResult {
    bool Ok = false;
    std::string Name;
    std::uint32_t Error = 0;
};

// Outcome of a host-name lookup: the IPv4 addresses in network order, or the socket error
// code (a Windows socket error number on every platform).
struct TResolveResult {
    std::vector<std::uint32_t> Addresses;
    int Error = 0;
};

// The name service. Shared with worker threads that may outlive the caller's wait, so it is
// held by shared ownership and must not refer back to the machine.
class HostResolver {
public:
    virtual ~HostResolver() = default;
    // May block as long as the name service does.
    virtual TResolveResult Resolve(const std::string& host) = 0;
};

// The operating-system version query.
struct TVersionInfo {
    bool Ok = false;
    std::uint32_t Platform = 0; // 1 the Windows 95 family, 2 the NT family
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::string ServicePackText;
};

// The extended version query of the NT family.
struct TVersionInfoEx {
    bool Ok = false;
    std::uint8_t ProductType = 0; // 1 workstation, 2 domain controller, 3 server
    std::uint16_t SuiteMask = 0;
    std::uint16_t ServicePackMajor = 0;
};

// The fixed part of a file's version resource.
struct TFileVersion {
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
};

// An account's details as the local computer knows them.
struct TAccountInfo {
    std::uint32_t Status = 0; // 0 success
    std::string FullName;
};

// One NetBIOS request: the control block's fields that requests use, and its buffer.
struct TNetbiosRequest {
    std::uint8_t Command = 0;
    std::uint8_t LanaNumber = 0;
    std::uint8_t SessionNumber = 0;
    std::string CallName; // 16 bytes when set
    std::string Buffer;   // sized by the caller; the answer is written into it
    std::uint8_t CompletionCode = 0;
};

// A value of an SNMP variable binding.
struct TSnmpValue {
    enum TKind { KindNone, KindInteger, KindOctets, KindObjectId } Kind = KindNone;
    std::int64_t Integer = 0;
    std::string Octets;
};

struct TSnmpVarBind {
    std::vector<std::uint32_t> Name;
    TSnmpValue Value;
};

// The four registers of one CPUID query.
struct TCpuidRegisters {
    std::uint32_t EAX = 0;
    std::uint32_t EBX = 0;
    std::uint32_t ECX = 0;
    std::uint32_t EDX = 0;
};

// Scheduling priorities as numbers of the system (class, thread).
struct TPriorities {
    std::int32_t Class = 0;
    std::int32_t Thread = 0;
};

// One printer of the printer enumeration.
struct TPrinterInfo {
    std::string ServerName;
    std::string PortName;
    std::string DriverName;
    std::uint32_t Attributes = 0; // 0x40 local
};

// One answer of the display device enumeration.
struct TDisplayDevice {
    std::string DeviceName;
    std::string DeviceString;
    std::uint32_t StateFlags = 0; // bit 0 attached to the desktop
};

// A display mode.
struct TDisplayMode {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitsPerPixel = 0;
    std::int32_t Frequency = 0;
};

// The 64-bit free-space query of a drive root.
struct TDiskFreeSpace {
    std::int64_t FreeToCaller = 0;
    std::int64_t Total = 0;
};

// The volume information of a drive root.
struct TVolumeInformation {
    std::string VolumeName;
    std::uint32_t Serial = 0;
    std::uint32_t FileSystemFlags = 0; // 0x8000 compressed volume
    std::string FileSystemName;
};

// A device opened for device requests.
using TDeviceHandle = std::intptr_t;

struct TDeviceOpen {
    bool Ok = false;
    TDeviceHandle Handle = 0;
    std::uint32_t Error = 0;
};

struct TDeviceRequest {
    bool Ok = false;
    std::string Output; // the bytes returned
    std::uint32_t Error = 0;
};

// One entry of a folder listing.
struct TFolderEntry {
    std::string Name;
    std::uint32_t Attributes = 0; // 0x10 directory
};

// The machine interface. One object stands for one machine for the whole run, so it is not
// copied: a copy would be a second machine with its own open devices and bindings.
//
// Failures. No call throws or reports a failure any other way than by its answer, and every
// failure reads as "not found":
// - an optional answer (a file, a version resource, a CPUID leaf, a display mode, a drive's
//   space or volume, the BIOS area, the printer list, a special folder) is none;
// - a list (subkeys, folder entries) is empty, a text (the Windows folder, a system message) is
//   empty, a number (memory, wave-output devices, the drive mask) is 0;
// - a question or a request that answers through its argument (a key or library or function
//   being there, starting the socket layer, a display device, SNMP) is false; Netbios is false
//   only when the system call raised, a refused request has a non-zero completion code;
// - the answers whose error code the report shows carry it: TNamedResult and TDeviceOpen or
//   TDeviceRequest with Ok false and the system's error number, TAccountInfo with a non-zero
//   Status, TResolveResult with no addresses and a Windows socket error number. The numbers are
//   the Windows system's and socket layer's own on every backend.
// The version queries give Ok false. The processor, priority, tick and sleep calls cannot fail.
//
// Blocking. These calls may wait as long as the system or the network takes: name resolution
// (HostResolver::Resolve; hence the resolver is shared with worker threads the caller may give
// up on), device requests (OpenDevice, DeviceIoControl), NetBIOS and SNMP requests, the printer
// enumeration (printer connections are asked over the network), the drive queries (DriveType,
// DiskFreeSpace, VolumeInformation) and the file calls (FileExists, ReadFile, ListFolder,
// FileVersion, QueryFileVersionValue) on network and removable drives, and Sleep. Connecting is
// not a machine's call: the socket wrappers (io/Socket.h) connect, and may block as long. Every
// other call answers at once.
//
// A machine is asked by one thread at a time; only its resolver is shared with other threads.
class Machine {
public:
    Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    virtual ~Machine() = default;

    virtual const Registry& GetRegistry() const = 0;

    // Starts the socket layer at the given version; false when it cannot be started.
    virtual bool StartSocketLayer(int major, int minor) = 0;
    // Name of the user the program runs as.
    virtual TNamedResult UserName() = 0;
    // The computer name.
    virtual TNamedResult ComputerName() = 0;
    // The system's message text for an error code (may span several lines).
    virtual std::string SystemErrorMessage(std::uint32_t code) = 0;
    // Total physical memory in bytes.
    virtual std::uint64_t PhysicalMemory() = 0;
    virtual std::shared_ptr<HostResolver> Resolver() = 0;

    // Version queries; Ok false when the query fails.
    virtual TVersionInfo GetVersion() = 0;
    virtual TVersionInfoEx GetVersionEx() = 0;
    // The version resource of a file given by path or by a system file's name; none when absent.
    virtual std::optional<TFileVersion> FileVersion(const std::string& path) = 0;

    // Optional system functions: whether a library can be loaded and offers a function.
    virtual bool LibraryAvailable(const std::string& library) = 0;
    virtual bool FunctionAvailable(const std::string& library, const std::string& function) = 0;
    // The account query of "netapi32.dll" (information level 10) for the local computer.
    virtual TAccountInfo NetUserGetInfo(const std::string& loginName) = 0;

    // The socket layer's local host name; Error is a Windows socket error code.
    virtual TNamedResult LocalHostName() = 0;
    // One NetBIOS request; false when the platform call raised an error instead of returning.
    virtual bool Netbios(TNetbiosRequest& request) = 0;
    // The SNMP extension agent "inetmib1.dll": initialisation and one get-next request over
    // the whole list (names and values are replaced by the answers).
    virtual bool SnmpExtensionInit(std::uint32_t tickCount) = 0;
    virtual bool SnmpGetNext(std::vector<TSnmpVarBind>& list) = 0;
    virtual std::uint32_t TickCount() = 0;

    // The CPUID instruction: none when the processor has none.
    virtual std::optional<TCpuidRegisters> Cpuid(std::uint32_t leaf) = 0;
    // The processor type number of the system information (386, 486, 586 ...).
    virtual std::uint32_t ProcessorType() = 0;
    virtual std::uint32_t ProcessorCount() = 0;
    virtual std::uint64_t TimeStampCounter() = 0;
    virtual TPriorities GetPriorities() = 0;
    virtual void SetPriorities(const TPriorities& priorities) = 0;
    // The highest priorities: real-time class, time-critical thread.
    virtual TPriorities HighestPriorities() = 0;

    // The BIOS memory area: the bytes at a physical address, none when unreadable.
    virtual std::optional<std::string> ReadBiosMemory(std::uint32_t address,
                                                      std::size_t length) = 0;
    // Local printers and, on the NT family, printer connections; none when enumeration fails.
    virtual std::optional<std::vector<TPrinterInfo>> EnumPrinters() = 0;
    // The display device enumeration of "user32.dll": adapters when device is empty, else the
    // monitors of that adapter; false when there is no device with that index.
    virtual bool EnumDisplayDevices(const std::string& device, std::uint32_t index,
                                    TDisplayDevice& answer) = 0;
    // The current mode by the display's information context; none when it cannot be created.
    virtual std::optional<TDisplayMode> DisplayDeviceCaps() = 0;
    // The current mode through "user32.dll" EnumDisplaySettings.
    virtual std::optional<TDisplayMode> EnumDisplaySettings() = 0;
    virtual std::uint32_t WaveOutCount() = 0;
    // The product name of a wave-output device; none when its capabilities cannot be read.
    virtual std::optional<std::string> WaveOutProductName(std::uint32_t device) = 0;

    // Bit 0 is drive A.
    virtual std::uint32_t LogicalDrives() = 0;
    // The drive type code of a root ("C:\").
    virtual std::uint32_t DriveType(const std::string& root) = 0;
    // False when the system lacks the 64-bit free-space query.
    virtual bool HasDiskFreeSpaceEx() = 0;
    virtual std::optional<TDiskFreeSpace> DiskFreeSpace(const std::string& root) = 0;
    virtual std::optional<TVolumeInformation> VolumeInformation(const std::string& root) = 0;
    // Devices by their system paths ("\\.\PhysicalDrive0", "\\.\Scsi0:", "\\.\SMARTVSD"). A device
    // stays open until CloseDevice, or until the machine goes.
    virtual TDeviceOpen OpenDevice(const std::string& path, std::uint32_t access,
                                   std::uint32_t share, std::uint32_t disposition) = 0;
    virtual TDeviceRequest DeviceIoControl(TDeviceHandle device, std::uint32_t code,
                                           const std::string& input, std::size_t outputSize) = 0;
    virtual void CloseDevice(TDeviceHandle device) = 0;

    // The Windows folder ("C:\\WINDOWS"); empty where the system has none.
    virtual std::string WindowsFolder() = 0;
    // The current user's path of a special folder (11 Start menu, 16 desktop directory).
    virtual std::optional<std::string> SpecialFolderPath(int folderId) = 0;
    // The entries of a folder matching a pattern ("*", "*.lnk"), "." and ".." included where the
    // system lists them; empty when the folder cannot be listed.
    virtual std::vector<TFolderEntry> ListFolder(const std::string& folder,
                                                 const std::string& pattern) = 0;
    // A value of a file's version resource by its sub-block path ("\\VarFileInfo\\Translation",
    // "\\StringFileInfo\\040904E4\\ProductName") as raw bytes; none when the file has no
    // version resource or the value is missing.
    virtual std::optional<std::string> QueryFileVersionValue(const std::string& file,
                                                             const std::string& subBlock) = 0;

    // Names the engine has bound on this machine ("library::function"); kept here so that a
    // binding lasts as long as the machine it was made on.
    std::vector<std::string> BoundFunctions;

    // Files of the machine named by their Windows-style path ("C:\Inventory.txt").
    virtual bool FileExists(const std::string& path) = 0;
    // The whole file; none when it cannot be read.
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;

    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

} // namespace quillery
