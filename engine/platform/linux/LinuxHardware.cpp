// This host's BIOS, network cards, printers, display devices and sound cards.
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"

namespace quillery {

void AddHardwareKeys(TRegistryTree&) {}

std::optional<std::string> TLinuxMachine::ReadBiosMemory(std::uint32_t, std::size_t) {
    return std::nullopt;
}
std::optional<std::vector<TPrinterInfo>> TLinuxMachine::EnumPrinters() {
    return std::nullopt;
}
bool TLinuxMachine::EnumDisplayDevices(const std::string&, std::uint32_t, TDisplayDevice&) {
    return false;
}
std::optional<TDisplayMode> TLinuxMachine::DisplayDeviceCaps() {
    return std::nullopt;
}
std::optional<TDisplayMode> TLinuxMachine::EnumDisplaySettings() {
    return std::nullopt;
}
std::uint32_t TLinuxMachine::WaveOutCount() {
    return 0;
}
std::optional<std::string> TLinuxMachine::WaveOutProductName(std::uint32_t) {
    return std::nullopt;
}

} // namespace quillery
