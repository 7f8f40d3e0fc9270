// The simulated machine's processor: CPUID leaves, count, time-stamp counter and priorities.
#include "engine/platform/simulated/SimulatedMachine.h"

namespace quillery {

std::optional<TCpuidRegisters> TSimulatedMachine::Cpuid(std::uint32_t leaf) {
    if (!HasCpuid)
        return std::nullopt;
    const auto found = CpuidLeaves.find(leaf);
    return found != CpuidLeaves.end() ? found->second : TCpuidRegisters{};
}

void TSimulatedMachine::SetPriorities(const TPriorities& priorities) {
    Priorities = priorities;
    PriorityChanges.push_back(priorities);
}

} // namespace quillery
