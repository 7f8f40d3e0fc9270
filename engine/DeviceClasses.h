// The device class table: the classes that group an inventory's devices, in their fixed order,
// with lookups by identifier or alias and by registry class key.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace quillery {

struct TDeviceClass {
    std::int32_t Position = 0;
    std::string Identifier;
    std::string Aliases;
    std::string Caption;
    std::string ClassKey;
    std::string OtherClassKeys;
    std::int32_t ImageIndex = -1;
    bool Enabled = true;
    bool Expanded = true;
    bool InHistory = true;
    bool InComputerReport = true;
};

// The 29 identifiers in table order.
inline constexpr std::array<std::string_view, 29> DeviceClassIdentifiers = {
    "Processor",     "Memory",        "BIOS",  "Monitor",         "Display",   "Keyboard",
    "Mouse",         "FloppyDisk",    "CDROM", "DiskDrive",       "TapeDrive", "Net",
    "Modem",         "SoundCard",     "MEDIA", "SCSIAdapter",     "1394",      "MultiPortSerial",
    "MultiFunction", "PCMCIA",        "MTD",   "SmartCardReader", "Infrared",  "Battery",
    "HIDClass",      "MediumChanger", "Image", "LocalPrinter",    "NetPrinter"};

// Owns its entries; their addresses stay valid for the table's life.
class TDeviceClassTable {
public:
    void RegisterDeviceClass(std::string_view identifier, std::string_view caption,
                             std::int32_t imageIndex, bool updateOnly, std::string_view aliases);
    TDeviceClass* FindClassByName(std::string_view name);
    TDeviceClass* FindClassByKey(std::string_view key);
    // The entry registered under the identifier; the identifier must be registered.
    TDeviceClass& Get(std::string_view identifier);
    bool IsEnabled(std::string_view identifier);

    std::size_t Count() const { return Entries.size(); }
    TDeviceClass& At(std::size_t position) { return Entries.at(position); }
    auto begin() { return Entries.begin(); }
    auto end() { return Entries.end(); }
    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }
    void Clear() { Entries.clear(); }

private:
    std::deque<TDeviceClass> Entries;
};

// The process-wide table.
TDeviceClassTable& DeviceClassTable();

// Registers the 29 identifiers as the agent does: no captions, image index -1, no aliases.
void RegisterAgentDeviceClasses(TDeviceClassTable& table);

} // namespace quillery
