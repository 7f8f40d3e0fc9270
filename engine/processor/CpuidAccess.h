// The processor identification instruction as the naming rules use it: the leaves they ask
// for, and a leaf query that tells "no instruction" from "leaf not offered".
#pragma once

#include "engine/platform/Machine.h"

#include <cstdint>
#include <string>

namespace quillery {

constexpr std::uint32_t CpuidVendorLeaf = 0;
constexpr std::uint32_t CpuidSignatureLeaf = 1;
constexpr std::uint32_t CpuidCacheDescriptorLeaf = 2;
constexpr std::uint32_t CpuidSerialLeaf = 3;
constexpr std::uint32_t CpuidExtendedBase = 0x80000000;
constexpr std::uint32_t CpuidBrandFirstLeaf = 0x80000002;
constexpr std::uint32_t CpuidBrandLastLeaf = 0x80000004;
constexpr std::uint32_t CpuidL2CacheLeaf = 0x80000006;

constexpr int CpuidOk = 0;
constexpr int CpuidNoInstruction = -1;
constexpr int CpuidNotOffered = -2;

struct TCpuidAnswer {
    int Error = CpuidNoInstruction;
    TCpuidRegisters Registers;
};

// Executes the instruction for the leaf `times` times (at least once) and answers the
// registers of the last execution. A basic leaf is offered up to the highest basic leaf
// (EAX of leaf 0); an extended leaf up to the highest extended leaf (EAX of 0x80000000), which
// itself counts as offered only when it names an extended leaf.
TCpuidAnswer QueryCpuid(Machine& machine, std::uint32_t leaf, int times = 1);

// Appends the register's four bytes, low byte first, as the processor spells its texts.
void AppendRegisterBytes(std::string& text, std::uint32_t value);

} // namespace quillery
