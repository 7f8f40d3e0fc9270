/*
 * Builds the list of graphics cards and their connectors from the DRM folder of sysfs, and answers
 * questions about them. DrmCards does the scan; the other functions work on its result, reading
 * further attributes from the folders stored in it when a name or mode is needed. PrimaryDrmCard
 * returns an index into that same list, so list and index belong together. Where no better name
 * can be found, the naming functions fall back to the kernel's own names.
 */
#include "engine/platform/linux/LinuxHardwareDisplay.h"

#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxHardwareNames.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace quillery {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t EdidBlockSize = 128;
// Four descriptors of 18 bytes start at 54, 72, 90 and 108. The last ends at 126, inside the
// 128-byte block, so a size check on the block covers them all.
constexpr std::size_t FirstDescriptor = 54;
constexpr std::size_t DescriptorSize = 18;
constexpr std::size_t DescriptorCount = 4;
constexpr unsigned char MonitorNameTag = 0xFC;
// The text fills the descriptor from byte 5 to its end: 5 + 13 = 18.
constexpr std::size_t DescriptorTextSize = 13;

// The card number of "card3" (3), or of "card3-DP-1" with its connector name ("DP-1").
bool ParseDrmEntry(const std::string& entry, int& card, std::string& connector) {
    const std::string prefix = "card";
    if (entry.rfind(prefix, 0) != 0)
        return false;
    std::size_t end = prefix.size();
    while (end < entry.size() && entry[end] >= '0' && entry[end] <= '9')
        ++end;
    // At least one digit is required, so a bare "card" is refused.
    if (end == prefix.size())
        return false;
    // strtol stops at the first character that is no digit, so "card3-DP-1" gives 3.
    card = static_cast<int>(std::strtol(entry.c_str() + prefix.size(), nullptr, 10));
    if (end == entry.size()) {
        // An empty connector name marks the entry as a card itself; DrmCards tells the two kinds
        // apart by this.
        connector.clear();
        return true;
    }
    // A name such as "card0-" is refused here, as its empty connector would make it look like a
    // card.
    if (entry[end] != '-' || end + 1 == entry.size())
        return false;
    connector = entry.substr(end + 1);
    return true;
}

} // namespace

bool TDrmCard::Attached() const {
    return std::any_of(Connectors.begin(), Connectors.end(),
                       [](const TDrmConnector& connector) { return connector.Connected; });
}

// Keeps the order of Connectors, so a position in the result serves as the monitor's number.
std::vector<TDrmConnector> TDrmCard::ConnectedConnectors() const {
    std::vector<TDrmConnector> connected;
    std::copy_if(Connectors.begin(), Connectors.end(), std::back_inserter(connected),
                 [](const TDrmConnector& connector) { return connector.Connected; });
    return connected;
}

std::vector<TDrmCard> DrmCards(const fs::path& drmFolder) {
    struct TEntry {
        int Card = 0;
        std::string Connector;
        fs::path Folder;
    };
    std::vector<TEntry> entries;
    for (const fs::path& folder : ListFolder(drmFolder)) {
        TEntry found;
        if (ParseDrmEntry(folder.filename().string(), found.Card, found.Connector)) {
            found.Folder = folder;
            entries.push_back(std::move(found));
        }
    }
    // The second loop depends on this order. An empty connector name sorts before any other, which
    // puts each card right before its connectors. Card numbers compare as numbers, so card2 comes
    // before card10.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.Card != b.Card ? a.Card < b.Card : a.Connector < b.Connector;
    });
    std::vector<TDrmCard> cards;
    for (const TEntry& entry : entries) {
        if (entry.Connector.empty()) {
            TDrmCard card;
            card.Name = entry.Folder.filename().string();
            card.Folder = entry.Folder;
            // Cards without this attribute simply count as not used for booting.
            card.BootVga = ReadAttribute(entry.Folder / "device" / "boot_vga") == "1";
            cards.push_back(std::move(card));
        } else if (!cards.empty() && cards.back().Name == "card" + std::to_string(entry.Card)) {
            // After the sort, a connector's card can only be the last one added. If the card
            // itself has no entry, its connectors are dropped and not attached to another card.
            cards.back().Connectors.push_back(
                {entry.Connector, entry.Folder,
                 ReadAttribute(entry.Folder / "status") == "connected"});
        }
    }
    return cards;
}

// The choice falls on the card the firmware booted with, else the first with a monitor connected,
// else the first of all. The result is empty only for an empty list.
std::optional<std::size_t> PrimaryDrmCard(const std::vector<TDrmCard>& cards) {
    if (cards.empty())
        return std::nullopt;
    auto booted =
        std::find_if(cards.begin(), cards.end(), [](const TDrmCard& card) { return card.BootVga; });
    if (booted == cards.end())
        booted = std::find_if(cards.begin(), cards.end(),
                              [](const TDrmCard& card) { return card.Attached(); });
    // Index 0 exists here, because the empty list has already returned.
    return booted != cards.end() ? static_cast<std::size_t>(booted - cards.begin()) : 0;
}

std::string DrmAdapterName(const TDrmCard& card, const fs::path& idsFile) {
    const std::string name = SysfsDeviceName(card.Folder / "device", idsFile);
    // Without a name from the device's ids the adapter is called by its entry, such as "card0".
    return name.empty() ? card.Name : name;
}

std::string EdidMonitorName(const std::string& edid) {
    // The length is given because the header begins with a zero byte; built from the bare literal,
    // the string would be empty.
    static const std::string Header("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
    // The size check also guarantees that every descriptor read below is complete.
    if (edid.size() < EdidBlockSize || edid.compare(0, Header.size(), Header) != 0)
        return "";
    for (std::size_t i = 0; i < DescriptorCount; ++i) {
        const std::string descriptor =
            edid.substr(FirstDescriptor + i * DescriptorSize, DescriptorSize);
        // Three leading zero bytes mark a descriptor that holds text or other data; a timing
        // begins with its pixel clock, which is not zero. The tag in byte 3 then tells the kind.
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[2] != 0 ||
            static_cast<unsigned char>(descriptor[3]) != MonitorNameTag)
            continue;
        std::string text = descriptor.substr(5, DescriptorTextSize);
        // A short name ends with a newline and is padded with spaces: "PANEL", a newline and seven
        // spaces fill the 13 bytes and give "PANEL". A name that fills the field has no newline,
        // and substr then keeps all of it.
        text = text.substr(0, text.find('\n'));
        return std::string(TrimRightOf(text, " "));
    }
    return "";
}

std::string DrmMonitorName(const TDrmConnector& connector) {
    const std::string name = EdidMonitorName(ReadBinaryAttribute(connector.Folder / "edid"));
    // A monitor without a readable EDID or a name in it goes by its connector, such as "DP-1".
    return name.empty() ? connector.Name : name;
}

// Takes the first mode listed for the first connected monitor that has a usable one. Only the size
// is known from this source, so the other two numbers of the result are 0.
std::optional<TDisplayMode> DrmPreferredMode(const TDrmCard& card) {
    for (const TDrmConnector& connector : card.ConnectedConnectors()) {
        const std::string mode = ReadAttribute(connector.Folder / "modes");
        const std::size_t by = mode.find('x');
        if (by == std::string::npos)
            continue;
        // "1920x1080" gives 1920, where strtol stops at the 'x', and 1080 from the character after
        // it.
        const long width = std::strtol(mode.c_str(), nullptr, 10);
        const long height = std::strtol(mode.c_str() + by + 1, nullptr, 10);
        // strtol returns 0 for text without digits, and larger values would not fit the 32-bit
        // fields. Either way the search goes on with the next connector.
        if (width > 0 && height > 0 && width <= INT32_MAX && height <= INT32_MAX)
            return TDisplayMode{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                0, 0};
    }
    return std::nullopt;
}

} // namespace quillery
