/*
 * Puts a range check in front of the processor's identification instruction, so registers come
 * back only for leaves that the processor itself reports. Turning registers into text is a
 * separate step that appends to the caller's string.
 */
#include "engine/processor/CpuidAccess.h"

#include <algorithm>
#include <optional>

namespace quillery {

TCpuidAnswer QueryCpuid(Machine& machine, std::uint32_t leaf, int times) {
    // Only the top bit survives the mask: leaf 2 is checked against leaf 0, and 0x80000004 against
    // 0x80000000.
    const std::uint32_t rangeLeaf = leaf & CpuidExtendedBase;
    const std::optional<TCpuidRegisters> range = machine.Cpuid(rangeLeaf);
    if (!range)
        return {CpuidNoInstruction, {}};
    // Without extended leaves, 0x80000000 answers a basic leaf number, below every extended one.
    if (leaf > range->EAX)
        return {CpuidNotOffered, {}};
    TCpuidAnswer answer{CpuidOk, {}};
    for (int i = 0; i < std::max(times, 1); ++i) {
        const std::optional<TCpuidRegisters> registers = machine.Cpuid(leaf);
        if (!registers)
            return {CpuidNoInstruction, {}};
        answer.Registers = *registers;
    }
    return answer;
}

void AppendRegisterBytes(std::string& text, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        text.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

} // namespace quillery
