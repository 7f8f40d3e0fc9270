/*
 * Collects hardware facts through the Machine interface, taking some from the registry and others
 * from system calls or BIOS memory. The results go into name lists the caller owns, or come back
 * as a text, number or struct. A source that does not answer generally shows up as an empty
 * optional or a false result, which the routines turn into an early return, a skipped entry or
 * another source. AddPrimaryAdapterMemory edits entries of an adapter list such as
 * GetDisplayDevices fills, so it has to run after that one, which clears the list.
 */
#include "engine/hardware/HardwareInfo.h"

#include "engine/ExternalFunctions.h"
#include "engine/MyRegistryUnit.h"
#include "util/StringUtils.h"

#include <optional>

namespace quillery {

namespace {

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
constexpr std::uint32_t NTFamily = 2;
constexpr std::uint32_t Windows95Family = 1;

const char* const SystemKey = "HARDWARE\\DESCRIPTION\\System";
const char* const BiosNameKey = "Enum\\Root\\*PNP0C01\\0000";
const char* const NetworkCardsKey =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\";
const char* const VideoMapKey = "HARDWARE\\DEVICEMAP\\VIDEO";
const char* const User32 = "user32.dll";

constexpr int MaxNetworkCards = 6;
constexpr std::size_t MaxBiosVersionBytes = 255;
constexpr std::size_t MaxPrinterNameLength = 255;
constexpr std::size_t MaxProductNameLength = 31;
constexpr std::uint32_t LocalPrinter = 0x40;
constexpr std::uint32_t AttachedToDesktop = 0x1;

// The BIOS area of memory ends below the first megabyte.
constexpr std::uint32_t BiosAreaEnd = 0x100000;
constexpr std::uint32_t BiosIdentifierAddress = 0xFE061;
constexpr std::uint32_t BiosVersionAddress = 0xFE091;
constexpr std::uint32_t BiosDateAddress = 0xFFFF5;
constexpr std::uint32_t BiosExtraAddress = 0xFEC71;

std::string ReadString(Machine& machine, const std::string& key, const std::string& name) {
    std::string text;
    ReadRegistryString(machine.GetRegistry(), Hklm, key, name, text);
    return text;
}

// The first item of "SystemBiosVersion", read only when the whole value (with the terminator of
// every item and of the list) fits in 255 bytes.
std::string FirstBiosVersion(Machine& machine) {
    const std::optional<TRegValue> value =
        machine.GetRegistry().Value(Hklm, SystemKey, "SystemBiosVersion");
    // The 2 stands for the terminators of the last item and of the list, so at most 253 bytes of
    // data are accepted.
    if (!value || value->Type != TRegType::MultiString ||
        value->Data.size() + 2 > MaxBiosVersionBytes)
        return "";
    // Without a zero byte find gives npos, and substr then takes the whole value.
    return value->Data.substr(0, value->Data.find('\0'));
}

// The zero-terminated string at a physical address of the BIOS area; empty when its first two
// bytes cannot be read. The string ends at the end of the area at the latest.
std::string BiosMemoryString(Machine& machine, std::uint32_t address) {
    const std::optional<std::string> head = machine.ReadBiosMemory(address, 2);
    if (!head || head->size() < 2)
        return "";
    // The length reaches exactly to the end of the area: for the date at 0xFFFF5 that is 0x100000
    // - 0xFFFF5 = 11 bytes.
    const std::optional<std::string> bytes = machine.ReadBiosMemory(address, BiosAreaEnd - address);
    if (!bytes)
        return "";
    return bytes->substr(0, bytes->find('\0'));
}

// Trimmed of control characters and blanks; any control character left inside becomes "?".
std::string CleanBiosText(const std::string& text) {
    std::string cleaned = TrimControls(text);
    for (char& c : cleaned)
        if (static_cast<unsigned char>(c) < 32)
            c = '?';
    return cleaned;
}

std::string QuotedPrinter(const std::string& place, const std::string& driver) {
    return "\"" + place.substr(0, MaxPrinterNameLength) + "\" : " + driver;
}

// 8388608 bytes give "8Mb", 786432 bytes give "768Kb".
std::string MemorySizeText(std::uint32_t bytes) {
    const std::uint32_t kilobytes = bytes / 1024;
    // Only whole megabytes are shown as "Mb": 1572864 bytes are 1536 kilobytes, which leaves a
    // remainder of 512 and gives "1536Kb". Bytes beyond the last full kilobyte are dropped.
    if (kilobytes % 1024 != 0)
        return std::to_string(kilobytes) + "Kb";
    return std::to_string(kilobytes / 1024) + "Mb";
}

// "HardwareInformation.MemorySize" when it holds exactly four bytes of binary or unclassified
// data; a string or a 32-bit number does not count.
std::optional<std::uint32_t> AdapterMemorySize(const Registry& registry, const std::string& key) {
    const std::optional<TRegValue> value =
        registry.Value(Hklm, key, "HardwareInformation.MemorySize");
    if (!value || value->Data.size() != 4 || value->Type == TRegType::String ||
        value->Type == TRegType::ExpandString || value->Type == TRegType::DWord)
        return std::nullopt;
    std::uint32_t number = 0;
    // The value is stored with its lowest byte first, so the loop runs from byte 3 down to byte 0:
    // the bytes 00 00 80 00 give 0x00800000, which is 8388608. The test decrements after
    // comparing, so the unsigned index ends the loop correctly.
    for (std::size_t i = 4; i-- > 0;)
        number = (number << 8) | static_cast<unsigned char>(value->Data[i]);
    return number;
}

} // namespace

std::int64_t GetMemorySizeMB(Machine& machine) {
    constexpr std::uint64_t Megabyte = 1048576;
    const std::uint64_t bytes = machine.PhysicalMemory();
    // Rounding up by the remainder avoids adding to the byte count before the division, which
    // could overflow: 1048577 bytes give 1 + 1 = 2.
    return static_cast<std::int64_t>(bytes / Megabyte + (bytes % Megabyte != 0 ? 1 : 0));
}

std::string GetBiosDescription(Machine& machine) {
    const TVersionInfo version = machine.GetVersion();
    std::string identifier;
    std::string biosVersion;
    std::string date;
    std::string extra;
    // When the version is unknown or of another platform neither branch runs, and the description
    // stays empty.
    if (version.Ok && version.Platform == NTFamily) {
        identifier = ReadString(machine, SystemKey, "Identifier");
        date = ReadString(machine, SystemKey, "SystemBiosDate");
        biosVersion = FirstBiosVersion(machine);
    } else if (version.Ok && version.Platform == Windows95Family) {
        identifier = CleanBiosText(BiosMemoryString(machine, BiosIdentifierAddress));
        biosVersion = CleanBiosText(BiosMemoryString(machine, BiosVersionAddress));
        date = CleanBiosText(BiosMemoryString(machine, BiosDateAddress));
        extra = CleanBiosText(BiosMemoryString(machine, BiosExtraAddress));
        // The registry name is only a substitute for an identifier that memory did not supply.
        if (identifier.empty())
            identifier = CleanBiosText(ReadString(machine, BiosNameKey, "BIOSName"));
    }
    std::string description = identifier;
    for (const std::string* part : {&biosVersion, &date}) {
        // The identifier may be empty, so a blank goes in only once some text stands before it.
        if (!description.empty())
            description += ' ';
        description += *part;
    }
    if (!extra.empty())
        description += " (" + extra + ")";
    return description;
}

void GetNetworkCards(Machine& machine, TNameList& names) {
    for (int n = 0; n < MaxNetworkCards; ++n) {
        std::string description;
        // The keys tried are 0 to 5, and a gap in the numbering hides the cards after it.
        if (!ReadRegistryString(machine.GetRegistry(), Hklm, NetworkCardsKey + std::to_string(n),
                                "Description", description))
            return;
        names.Add(TrimBlanks(description));
    }
}

void GetPrinters(Machine& machine, TNameList& localNames, TNameList& networkNames) {
    const std::optional<std::vector<TPrinterInfo>> printers = machine.EnumPrinters();
    if (!printers)
        return;
    for (const TPrinterInfo& printer : *printers) {
        if ((printer.Attributes & LocalPrinter) != 0)
            localNames.Add(QuotedPrinter(printer.PortName, printer.DriverName));
        else
            networkNames.Add(QuotedPrinter(printer.ServerName, printer.DriverName));
    }
}

void GetDisplayDevices(Machine& machine, TNameList& adapterNames, TNameList& monitorNames,
                       const TProgress& progress) {
    if (!BindExternalFunction(machine, User32, "EnumDisplayDevicesA", progress))
        return;
    TDisplayDevice adapter;
    // The first adapter is fetched before the lists are cleared, so a failing enumeration leaves
    // the caller's earlier entries in place.
    if (!machine.EnumDisplayDevices("", 0, adapter))
        return;
    adapterNames.Clear();
    monitorNames.Clear();
    std::uint32_t index = 0;
    do {
        // In a do-while loop continue jumps to the condition, so the index still advances past an
        // adapter that is not attached.
        if ((adapter.StateFlags & AttachedToDesktop) == 0)
            continue;
        adapterNames.Add(TrimBlanks(adapter.DeviceString));
        TDisplayDevice monitor;
        // Monitors are enumerated by the adapter's device name, not by the descriptive string that
        // goes into the list.
        for (std::uint32_t j = 0; machine.EnumDisplayDevices(adapter.DeviceName, j, monitor); ++j)
            monitorNames.Add(TrimBlanks(monitor.DeviceString));
    } while (machine.EnumDisplayDevices("", ++index, adapter));
}

void AddPrimaryAdapterMemory(Machine& machine, TNameList& adapterNames, bool withMemory) {
    std::string path;
    // The value name is tried in two spellings, the second with a doubled backslash before
    // "Video0".
    if (!ReadRegistryString(machine.GetRegistry(), Hklm, VideoMapKey, "\\Device\\Video0", path) &&
        !ReadRegistryString(machine.GetRegistry(), Hklm, VideoMapKey, "\\Device\\\\Video0", path))
        return;
    const std::string marker = "Machine\\";
    const std::size_t at = path.find(marker);
    if (at == std::string::npos)
        return;
    // What follows the marker is the key below the local machine root:
    // "\Registry\Machine\System\X" gives "System\X". The search for the marker is case-sensitive.
    const std::string key = path.substr(at + marker.size());

    const std::string description = TrimBlanks(ReadString(machine, key, "Device Description"));
    // An index of -1 means that no entry has been chosen yet. It remains so only when the list is
    // empty and the registry has no description either.
    int index = -1;
    if (!description.empty()) {
        if (adapterNames.Empty()) {
            adapterNames.Add(description);
            index = 0;
        } else {
            index = adapterNames.IndexOf(description);
        }
    }
    if (index == -1 && !adapterNames.Empty())
        index = 0;
    if (!withMemory || index < 0)
        return;
    const std::optional<std::uint32_t> bytes = AdapterMemorySize(machine.GetRegistry(), key);
    // Sizes up to and including 1024 bytes are ignored, and the entry keeps its plain name.
    if (!bytes || *bytes <= 1024)
        return;
    const auto entry = static_cast<std::size_t>(index);
    adapterNames.Put(entry, adapterNames[entry] + ", " + MemorySizeText(*bytes));
}

TDisplaySettings GetDisplaySettings(Machine& machine, const TProgress& progress) {
    std::optional<TDisplayMode> mode = machine.DisplayDeviceCaps();
    // The function is bound only when the device capabilities gave no mode, so the second source
    // costs nothing otherwise.
    if (!mode && BindExternalFunction(machine, User32, "EnumDisplaySettingsA", progress))
        mode = machine.EnumDisplaySettings();
    if (!mode)
        return {};
    return {mode->Width, mode->Height, mode->BitsPerPixel, mode->Frequency};
}

void GetSoundCards(Machine& machine, TNameList& names) {
    const std::uint32_t count = machine.WaveOutCount();
    // A device whose name cannot be read is skipped and the loop goes on, unlike the network
    // cards, where the first failure ends the list.
    for (std::uint32_t device = 0; device < count; ++device)
        if (const std::optional<std::string> name = machine.WaveOutProductName(device))
            names.Add(name->substr(0, MaxProductNameLength));
}

} // namespace quillery
