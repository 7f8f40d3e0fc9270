/*
 * Fills a device class table from one constant list: order, images and aliases are fixed in the
 * code, while captions are looked up on each call. The message registry therefore has to be
 * initialised first, and a later call with updateOnly passes the same rows again to pick up texts
 * in the current language.
 */
#include "admin/app/AdminDeviceClasses.h"

#include "localization/Localization.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

namespace {

struct TClassCaption {
    std::string_view Identifier;
    // Message key of the caption; empty for a caption that is never translated.
    std::string_view CaptionKey;
    std::int32_t ImageIndex;
    std::string_view Aliases;
};

// The count must match the rows: a larger number would leave value-initialised entries that get
// registered with empty identifiers, a smaller one does not compile.
constexpr std::array<TClassCaption, 29> ClassCaptions = {{
    {"Processor", "Processors", 0, ""},
    {"Memory", "Memory", 1, ""},
    {"BIOS", "", 30, ""},
    {"Monitor", "Monitor", 2, ""},
    {"Display", "Display", 3, ""},
    {"Keyboard", "Keyboard", 27, ""},
    {"Mouse", "Mouse", 28, ""},
    {"FloppyDisk", "FloppyDisk", 4, ""},
    {"CDROM", "CDROM", 5, ""},
    {"DiskDrive", "DiskDrive", 6, ""},
    {"TapeDrive", "TapeDrive", 7, ""},
    {"Net", "Net", 8, ""},
    {"Modem", "Modem", 9, ""},
    {"SoundCard", "SoundCard", 10, ""},
    {"MEDIA", "MEDIA", 10, ""},
    {"SCSIAdapter", "SCSIAdapter", 11, ""},
    {"1394", "1394", 3, "Enum1394, SBP2"},
    {"MultiPortSerial", "MultiPortSerial", 3, ""},
    {"MultiFunction", "MultiFunction", 33, ""},
    {"PCMCIA", "PCMCIA", 12, ""},
    {"MTD", "MTD", 12, ""},
    {"SmartCardReader", "SmartCardReader", 13, ""},
    {"Infrared", "Infrared", 14, ""},
    {"Battery", "Battery", 15, ""},
    {"HIDClass", "HIDClass", 16, "HID"},
    {"MediumChanger", "MediumChanger", 17, ""},
    {"Image", "Image", 18, ""},
    {"LocalPrinter", "LocalPrinters", 19, ""},
    {"NetPrinter", "NetPrinters", 29, ""},
}};

// Without a key the identifier itself is the caption: BIOS stays "BIOS" in each language, while
// Processor takes the text stored under "Processors".
std::string Caption(const TClassCaption& entry) {
    return entry.CaptionKey.empty() ? std::string(entry.Identifier) : MessageText(entry.CaptionKey);
}

} // namespace

void RegisterAdminDeviceClasses(TDeviceClassTable& table, bool updateOnly) {
    if (!updateOnly)
        table.Clear();
    for (const TClassCaption& entry : ClassCaptions)
        table.RegisterDeviceClass(entry.Identifier, Caption(entry), entry.ImageIndex, updateOnly,
                                  entry.Aliases);
}

} // namespace quillery
