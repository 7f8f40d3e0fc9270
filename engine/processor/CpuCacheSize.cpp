#include "engine/processor/CpuCacheSize.h"

#include "engine/processor/CpuSignature.h"
#include "engine/processor/CpuVendors.h"
#include "engine/processor/CpuidAccess.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace quillery {

namespace {

// Descriptor bytes that name a second-level cache, with its size in KB.
constexpr std::array<std::pair<std::uint8_t, int>, 10> CacheDescriptors = {{
    {0x40, 0},
    {0x41, 128},
    {0x42, 256},
    {0x43, 512},
    {0x44, 1024},
    {0x45, 2048},
    {0x82, 256},
    {0x83, 512},
    {0x84, 1024},
    {0x85, 2048},
}};

// The first of the 16 bytes of EAX, EBX, ECX and EDX that is a known descriptor decides.
int ScanDescriptors(const TCpuidRegisters& registers) {
    std::string bytes;
    for (const std::uint32_t value : {registers.EAX, registers.EBX, registers.ECX, registers.EDX})
        AppendRegisterBytes(bytes, value);
    for (const char byte : bytes)
        for (const auto& [descriptor, size] : CacheDescriptors)
            if (static_cast<std::uint8_t>(byte) == descriptor)
                return size;
    return 0;
}

// The number of extended leaves, counted only while it is below 8.
std::uint32_t ExtendedLeafCount(Machine& machine) {
    const TCpuidAnswer answer = QueryCpuid(machine, CpuidExtendedBase);
    if (answer.Error != CpuidOk)
        return 0;
    const std::uint32_t count = answer.Registers.EAX - CpuidExtendedBase;
    return count < 8 ? count : 0;
}

int FromExtendedLeaf(Machine& machine) {
    const TCpuidAnswer answer = QueryCpuid(machine, CpuidL2CacheLeaf);
    if (answer.Error != CpuidOk)
        return 0;
    if (GetVendorIndex(machine) == TCpuVendor::Cyrix)
        return ScanDescriptors(answer.Registers);
    // This model reports its cache size wrongly.
    if (GetVendorIndex(machine) == TCpuVendor::AMD && GetFamily(machine) == 6 &&
        GetModel(machine) == 3)
        return 64;
    return static_cast<int>(answer.Registers.ECX >> 16);
}

// Leaf 2 tells in its lowest byte how many times it must be queried for the full answer.
int FromDescriptorLeaf(Machine& machine) {
    TCpuidAnswer answer = QueryCpuid(machine, CpuidCacheDescriptorLeaf);
    if (answer.Error != CpuidOk)
        return 0;
    const int times = static_cast<int>(answer.Registers.EAX & 0xFFu);
    if (times > 1) {
        answer = QueryCpuid(machine, CpuidCacheDescriptorLeaf, times);
        if (answer.Error != CpuidOk)
            return 0;
    }
    return ScanDescriptors(answer.Registers);
}

} // namespace

int GetL2CacheSize(Machine& machine) {
    return ExtendedLeafCount(machine) > 5 ? FromExtendedLeaf(machine) : FromDescriptorLeaf(machine);
}

} // namespace quillery
