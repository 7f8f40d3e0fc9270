/*
 * Extracts numbers and flags from the signature leaf, which is queried afresh on every call; the
 * number getters and IsOverDrive share SignatureBits, while HasFeature tests its bit directly.
 */
#include "engine/processor/CpuSignature.h"

#include "engine/processor/CpuidAccess.h"

#include <cstdint>

namespace quillery {

namespace {

// Bits [first, first + count) of the signature leaf's register, or -1 without the leaf.
template <typename Pick> int SignatureBits(Machine& machine, Pick pick, int first, int count) {
    const TCpuidAnswer answer = QueryCpuid(machine, CpuidSignatureLeaf);
    if (answer.Error != CpuidOk)
        return -1;
    // With count 4 the mask is 15, so signature 0x673 gives family 6 with first 8 and model 7 with
    // first 4.
    const std::uint32_t mask = (1u << count) - 1;
    return static_cast<int>((pick(answer.Registers) >> first) & mask);
}

std::uint32_t Signature(const TCpuidRegisters& registers) {
    return registers.EAX;
}

std::uint32_t BrandRegister(const TCpuidRegisters& registers) {
    return registers.EBX;
}

} // namespace

int GetFamily(Machine& machine) {
    return SignatureBits(machine, Signature, 8, 4);
}

int GetModel(Machine& machine) {
    return SignatureBits(machine, Signature, 4, 4);
}

int GetBrandIndex(Machine& machine) {
    return SignatureBits(machine, BrandRegister, 0, 8);
}

bool IsOverDrive(Machine& machine) {
    return SignatureBits(machine, Signature, 12, 2) == 1;
}

bool HasFeature(Machine& machine, int bit) {
    const TCpuidAnswer answer = QueryCpuid(machine, CpuidSignatureLeaf);
    // The range test must stand before the shift, because shifting a 32-bit value by a negative
    // count or by 32 or more is undefined.
    return answer.Error == CpuidOk && bit >= 0 && bit < 32 && ((answer.Registers.EDX >> bit) & 1u);
}

} // namespace quillery
