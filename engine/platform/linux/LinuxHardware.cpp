// This host's BIOS, network cards, printers, display devices and sound cards.
#include "engine/platform/linux/LinuxHardwareDisplay.h"
#include "engine/platform/linux/LinuxHardwareDrmMode.h"
#include "engine/platform/linux/LinuxHardwareKeys.h"
#include "engine/platform/linux/LinuxHardwareNames.h"
#include "engine/platform/linux/LinuxHardwarePrinters.h"
#include "engine/platform/linux/LinuxHardwareSound.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"

namespace quillery {

namespace {

const char* const DmiFolder = "/sys/class/dmi/id";
const char* const DrmFolder = "/sys/class/drm";
// Ends in a slash because the card's name is appended directly, giving "/dev/dri/card0".
const char* const DrmNodes = "/dev/dri/";
const char* const CupsPrinters = "/etc/cups/printers.conf";
const char* const AsoundFolder = "/proc/asound";

// State flags are single bits that add up: a primary card with a monitor connected reports 0x1 |
// 0x4 = 0x5.
constexpr std::uint32_t AttachedToDesktop = 0x1;
constexpr std::uint32_t PrimaryDevice = 0x4;
constexpr std::uint32_t MonitorActive = 0x1 | 0x2; // active and attached

// Adapters are named as the display enumeration names them: "\\.\DISPLAY1", ...
std::string AdapterDeviceName(std::size_t index) {
    // The number is the position in the card list plus one, not the kernel's card number: if
    // "card1" is the only card, it is DISPLAY1.
    return "\\\\.\\DISPLAY" + std::to_string(index + 1);
}

std::optional<TDisplayMode> PrimaryCurrentMode(const std::vector<TDrmCard>& cards) {
    const std::optional<std::size_t> primary = PrimaryDrmCard(cards);
    if (!primary)
        return std::nullopt;
    return DrmCurrentMode(DrmNodes + cards[*primary].Name);
}

} // namespace

// Only BIOS and video data become registry keys here; printers, monitors and sound cards are
// answered on request by the methods below.
void AddHardwareKeys(TRegistryTree& registry) {
    const std::filesystem::path ids = PciIdsFile();
    AddBiosKeys(registry, DmiFolder);
    AddVideoKeys(registry, DrmFolder, ids);
}

// Only the Windows 95 family reads the BIOS area; this host answers as the NT family.
std::optional<std::string> TLinuxMachine::ReadBiosMemory(std::uint32_t, std::size_t) {
    return std::nullopt;
}

std::optional<std::vector<TPrinterInfo>> TLinuxMachine::EnumPrinters() {
    return ReadCupsPrinters(CupsPrinters);
}

// Works on two levels: an empty device name lists the adapters, and an adapter's name lists its
// monitors. A caller counts index up from 0 until the answer is false, in which case the answer
// structure has not been touched.
bool TLinuxMachine::EnumDisplayDevices(const std::string& device, std::uint32_t index,
                                       TDisplayDevice& answer) {
    // The cards are read again on every call, so a monitor plugged in during an enumeration can
    // shift the later indexes.
    const std::vector<TDrmCard> cards = DrmCards(DrmFolder);
    if (device.empty()) {
        if (index >= cards.size())
            return false;
        const TDrmCard& card = cards[index];
        answer.DeviceName = AdapterDeviceName(index);
        answer.DeviceString = DrmAdapterName(card, PciIdsFile());
        // PrimaryDrmCard returns an optional; comparing it with index is true for exactly one card
        // of the list.
        answer.StateFlags = (card.Attached() ? AttachedToDesktop : 0) |
                            (PrimaryDrmCard(cards) == index ? PrimaryDevice : 0);
        return true;
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The adapter's name is rebuilt and compared instead of being parsed, so it must match
        // exactly, including case.
        if (AdapterDeviceName(i) != device)
            continue;
        // Index counts connected monitors only, skipping empty connectors.
        const std::vector<TDrmConnector> monitors = cards[i].ConnectedConnectors();
        if (index >= monitors.size())
            return false;
        // Monitors count from 0 while adapters count from 1, so the first is
        // "\\.\DISPLAY1\Monitor0".
        answer.DeviceName = device + "\\Monitor" + std::to_string(index);
        answer.DeviceString = DrmMonitorName(monitors[index]);
        answer.StateFlags = MonitorActive;
        return true;
    }
    return false;
}

// Gives only the mode in use; unlike EnumDisplaySettings it does not fall back to the preferred
// size.
std::optional<TDisplayMode> TLinuxMachine::DisplayDeviceCaps() {
    return PrimaryCurrentMode(DrmCards(DrmFolder));
}

// The current mode where the card node can be read, else the monitor's preferred size.
std::optional<TDisplayMode> TLinuxMachine::EnumDisplaySettings() {
    // One list serves both attempts, so the fallback looks at the same primary card whose mode
    // could not be read.
    const std::vector<TDrmCard> cards = DrmCards(DrmFolder);
    if (std::optional<TDisplayMode> current = PrimaryCurrentMode(cards))
        return current;
    const std::optional<std::size_t> primary = PrimaryDrmCard(cards);
    if (!primary)
        return std::nullopt;
    // This can still be none, for example when no monitor is connected.
    return DrmPreferredMode(cards[*primary]);
}

// Counts the same list that WaveOutProductName indexes, so the valid device numbers run from 0 to
// this count minus 1.
std::uint32_t TLinuxMachine::WaveOutCount() {
    return static_cast<std::uint32_t>(AlsaPlaybackCards(AsoundFolder).size());
}

std::optional<std::string> TLinuxMachine::WaveOutProductName(std::uint32_t device) {
    const std::vector<std::string> names = AlsaPlaybackCards(AsoundFolder);
    // Covers a host without sound cards as well: with an empty list even device 0 has no name.
    if (device >= names.size())
        return std::nullopt;
    return names[device];
}

} // namespace quillery
