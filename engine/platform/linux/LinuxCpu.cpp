// This host's processor: the CPUID instruction, the processor count, the clock, priorities.
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"

namespace quillery {

void AddProcessorKeys(TRegistryTree&) {}

std::optional<TCpuidRegisters> TLinuxMachine::Cpuid(std::uint32_t) {
    return std::nullopt;
}
std::uint32_t TLinuxMachine::ProcessorType() {
    return 586;
}
std::uint32_t TLinuxMachine::ProcessorCount() {
    return 1;
}
std::uint64_t TLinuxMachine::TimeStampCounter() {
    return 0;
}
TPriorities TLinuxMachine::GetPriorities() {
    return {};
}
void TLinuxMachine::SetPriorities(const TPriorities&) {}
TPriorities TLinuxMachine::HighestPriorities() {
    return {};
}

} // namespace quillery
