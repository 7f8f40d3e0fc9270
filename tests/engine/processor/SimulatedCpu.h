// Describes a simulated processor for the processor tests: leaves built from texts and fields,
// and a machine whose answers to one leaf change from query to query.
#pragma once

#include "engine/platform/MachineWrapper.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace quillery::test {

// Four bytes of the text from `offset`, low byte first; missing bytes are zero.
inline std::uint32_t TextRegister(const std::string& text, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) |
                (offset + i < text.size() ? static_cast<unsigned char>(text[offset + i]) : 0u);
    return value;
}

// Leaf 0: the highest basic leaf and the identification string.
inline void SetVendor(TSimulatedMachine& machine, const std::string& vendor,
                      std::uint32_t highestBasic) {
    machine.CpuidLeaves[0] = {highestBasic, TextRegister(vendor, 0), TextRegister(vendor, 8),
                              TextRegister(vendor, 4)};
}

// Leaf 1: the signature with its processor type, the brand index and the feature flags.
inline void SetSignature(TSimulatedMachine& machine, std::uint32_t family, std::uint32_t model,
                         std::uint32_t type = 0, std::uint32_t brandIndex = 0,
                         std::uint32_t features = 0) {
    machine.CpuidLeaves[1] = {(type << 12) | (family << 8) | (model << 4), brandIndex, 0, features};
}

inline void SetHighestExtended(TSimulatedMachine& machine, std::uint32_t highest) {
    machine.CpuidLeaves[0x80000000].EAX = highest;
}

// Leaves 0x80000002 to 0x80000004; offers them when the processor offered fewer.
inline void SetBrandString(TSimulatedMachine& machine, const std::string& brand) {
    for (std::uint32_t i = 0; i < 3; ++i)
        machine.CpuidLeaves[0x80000002 + i] = {
            TextRegister(brand, 16 * i), TextRegister(brand, 16 * i + 4),
            TextRegister(brand, 16 * i + 8), TextRegister(brand, 16 * i + 12)};
    std::uint32_t& highest = machine.CpuidLeaves[0x80000000].EAX;
    highest = std::max(highest, 0x80000004u);
}

// The 16 descriptor bytes of EAX, EBX, ECX and EDX, low byte first.
inline TCpuidRegisters DescriptorRegisters(const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return {TextRegister(text, 0), TextRegister(text, 4), TextRegister(text, 8),
            TextRegister(text, 12)};
}

// Answers the queries of one leaf from a list in turn, the last answer repeating; every other
// query, and any query on a processor without the instruction, is the wrapped machine's.
class TLeafSequenceMachine : public TMachineWrapper {
public:
    using TMachineWrapper::TMachineWrapper;

    std::uint32_t SequencedLeaf = 2;
    std::vector<TCpuidRegisters> Answers;
    std::size_t Asked = 0;

    std::optional<TCpuidRegisters> Cpuid(std::uint32_t leaf) override {
        const std::optional<TCpuidRegisters> answer = TMachineWrapper::Cpuid(leaf);
        if (!answer || leaf != SequencedLeaf || Answers.empty())
            return answer;
        return Answers[std::min(Asked++, Answers.size() - 1)];
    }
};

} // namespace quillery::test
