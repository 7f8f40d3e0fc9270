/*
 * Turns sysfs attributes of the BIOS and the primary display adapter into values of the in-memory
 * registry. The BIOS part copies DMI strings, leaving out those that are empty. The video part
 * picks one card, writes a device map value that points to a settings key, and fills that key with
 * the adapter's name and, where it is known and fits, its memory size.
 */
#include "engine/platform/linux/LinuxHardwareKeys.h"

#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxHardwareDisplay.h"
#include "engine/platform/linux/LinuxHardwareNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace quillery {

namespace fs = std::filesystem;

namespace {

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
const char* const SystemKey = "HARDWARE\\DESCRIPTION\\System";
const char* const VideoMapKey = "HARDWARE\\DEVICEMAP\\VIDEO";
// The key of the primary adapter's settings. Only the engine reads it, through the path below,
// so one fixed name serves every host.
const char* const AdapterKey =
    "System\\CurrentControlSet\\Control\\Video\\{5C0E6A2E-5A1B-4E43-9D4C-3F1A7B2D8E61}\\0000";

} // namespace

void AddBiosKeys(TRegistryTree& registry, const fs::path& dmiFolder) {
    const std::string identifier = JoinNames(ReadAttribute(dmiFolder / "sys_vendor"),
                                             ReadAttribute(dmiFolder / "product_name"));
    const std::string version = JoinNames(ReadAttribute(dmiFolder / "bios_vendor"),
                                          ReadAttribute(dmiFolder / "bios_version"));
    const std::string date = ReadAttribute(dmiFolder / "bios_date");
    if (!identifier.empty())
        registry.SetString(Hklm, SystemKey, "Identifier", identifier);
    if (!version.empty())
        registry.SetMultiString(Hklm, SystemKey, "SystemBiosVersion", {version});
    if (!date.empty())
        registry.SetString(Hklm, SystemKey, "SystemBiosDate", date);
}

void AddVideoKeys(TRegistryTree& registry, const fs::path& drmFolder, const fs::path& idsFile) {
    const std::vector<TDrmCard> cards = DrmCards(drmFolder);
    const std::optional<std::size_t> primary = PrimaryDrmCard(cards);
    // Without a card neither the map value nor the settings key is written, so no path leads to a
    // missing key.
    if (!primary)
        return;
    const TDrmCard& card = cards[*primary];
    // The map value and the writes below share AdapterKey; a reader follows this path to reach
    // them, so they must change together.
    registry.SetString(Hklm, VideoMapKey, "\\Device\\Video0",
                       std::string("\\Registry\\Machine\\") + AdapterKey);
    registry.SetString(Hklm, AdapterKey, "Device Description", DrmAdapterName(card, idsFile));
    // Only some drivers tell the size of the video memory; four bytes hold it up to 4 GB.
    const std::string vram = ReadAttribute(card.Folder / "device" / "mem_info_vram_total");
    const unsigned long long bytes = std::strtoull(vram.c_str(), nullptr, 10);
    // Missing or non-numeric text parses as 0 and is left out. Exactly 4 GB, 4294967296, is one
    // more than UINT32_MAX and is left out too.
    if (bytes == 0 || bytes > UINT32_MAX)
        return;
    // Lowest byte first: 256 MB is 0x10000000 and is stored as 00 00 00 10.
    std::vector<std::uint8_t> size;
    for (int i = 0; i < 4; ++i)
        size.push_back(static_cast<std::uint8_t>((bytes >> (8 * i)) & 0xFF));
    registry.SetBinary(Hklm, AdapterKey, "HardwareInformation.MemorySize", size);
}

} // namespace quillery
