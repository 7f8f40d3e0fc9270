/*
 * Converts the machine's physical memory from bytes to whole megabytes.
 */
#include "engine/HardwareInfo.h"

namespace quillery {

std::int64_t GetMemorySizeMB(Machine& machine) {
    constexpr std::uint64_t Megabyte = 1048576;
    const std::uint64_t bytes = machine.PhysicalMemory();
    // Testing the remainder rounds up without first adding to bytes, which could overflow: 1048576
    // gives 1, 1048577 gives 1 + 1 = 2, and 0 stays 0.
    return static_cast<std::int64_t>(bytes / Megabyte + (bytes % Megabyte != 0 ? 1 : 0));
}

std::string GetBiosDescription(Machine&) {
    return "";
}
void GetNetworkCards(Machine&, TNameList&) {}
void GetPrinters(Machine&, TNameList&, TNameList&) {}
void GetDisplayDevices(Machine&, TNameList&, TNameList&, const TProgress&) {}
void AddPrimaryAdapterMemory(Machine&, TNameList&, bool) {}
TDisplaySettings GetDisplaySettings(Machine&, const TProgress&) {
    return {};
}
void GetSoundCards(Machine&, TNameList&) {}

} // namespace quillery
