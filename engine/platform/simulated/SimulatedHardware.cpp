// The simulated machine's BIOS area, printers, display devices and wave-output devices.
#include "engine/platform/simulated/SimulatedMachine.h"

namespace quillery {

std::optional<std::string> TSimulatedMachine::ReadBiosMemory(std::uint32_t address,
                                                             std::size_t length) {
    // Only the exact start address of a stored block matches: a block stored at 1000 is not found
    // by asking for 1001.
    const auto found = BiosMemory.find(address);
    if (found == BiosMemory.end())
        return std::nullopt;
    // The answer is shorter than length when the block holds fewer bytes.
    return found->second.substr(0, length);
}

bool TSimulatedMachine::EnumDisplayDevices(const std::string& device, std::uint32_t index,
                                           TDisplayDevice& answer) {
    // An empty device name lists the adapters, and an adapter's name lists its monitors. When the
    // result is false, answer is left untouched.
    if (device.empty()) {
        if (index >= DisplayAdapters.size())
            return false;
        answer = DisplayAdapters[index].Adapter;
        return true;
    }
    for (const TSimulatedAdapter& adapter : DisplayAdapters) {
        // Names are compared exactly, case included, and the first adapter with the name decides.
        if (adapter.Adapter.DeviceName != device)
            continue;
        if (index >= adapter.Monitors.size())
            return false;
        answer = adapter.Monitors[index];
        return true;
    }
    return false;
}

std::uint32_t TSimulatedMachine::WaveOutCount() {
    return static_cast<std::uint32_t>(WaveOutDevices.size());
}

std::optional<std::string> TSimulatedMachine::WaveOutProductName(std::uint32_t device) {
    // An index past the end and a listed device without readable capabilities both give none.
    if (device >= WaveOutDevices.size())
        return std::nullopt;
    return WaveOutDevices[device];
}

} // namespace quillery
