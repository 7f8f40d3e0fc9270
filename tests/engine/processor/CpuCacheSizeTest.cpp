/*
 * Checks which CPUID leaf GetL2CacheSize reads the second-level cache size from and how it reads
 * it. In the fixture, Processor gives leaf 2 a descriptor worth 512 and leaf 0x80000006 a size of
 * 256, so the result shows which one was used. It rewrites both leaves, so a test that wants other
 * contents must set them after calling it. The last three tests build their own machines, two of
 * them behind TLeafSequenceMachine, which counts the queries.
 */
#include "engine/processor/CpuCacheSize.h"

#include "SimulatedCpu.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

class CpuCacheSize : public ::testing::Test {
protected:
    void Processor(const char* vendor, std::uint32_t family, std::uint32_t model,
                   std::uint32_t highestExtended) {
        SetVendor(Machine, vendor, 2);
        SetSignature(Machine, family, model);
        SetHighestExtended(Machine, highestExtended);
        Machine.CpuidLeaves[2] = DescriptorRegisters({0x01, 0x43});
        // The size sits in the upper half of the third register, hence the shift by 16.
        Machine.CpuidLeaves[0x80000006] = {0, 0, 256u << 16, 0};
    }

    TSimulatedMachine Machine;
};

} // namespace

TEST_F(CpuCacheSize, SixOrSevenExtendedLeavesGiveTheExtendedCacheLeaf) {
    Processor("GenuineIntel", 6, 8, 0x80000006);
    EXPECT_EQ(GetL2CacheSize(Machine), 256);
    Processor("AuthenticAMD", 6, 4, 0x80000007);
    EXPECT_EQ(GetL2CacheSize(Machine), 256);
}

// The fixed 64 replaces the 256 in the leaf and needs both family 6 and model 3; family 5 model 3
// still reads 256.
TEST_F(CpuCacheSize, AmdFamily6Model3IsTaken64) {
    Processor("AuthenticAMD", 6, 3, 0x80000006);
    EXPECT_EQ(GetL2CacheSize(Machine), 64);
    Processor("AuthenticAMD", 5, 3, 0x80000006);
    EXPECT_EQ(GetL2CacheSize(Machine), 256);
}

TEST_F(CpuCacheSize, CyrixScansTheExtendedCacheLeafAsDescriptors) {
    Processor("CyrixInstead", 6, 5, 0x80000006);
    // 0x80 is passed over, then 0x42 gives 256 before 0x41 could give 128.
    Machine.CpuidLeaves[0x80000006] = DescriptorRegisters({0, 0, 0, 0, 0x80, 0x42, 0x41});
    EXPECT_EQ(GetL2CacheSize(Machine), 256);
}

TEST_F(CpuCacheSize, FewerOrEightAndMoreExtendedLeavesGiveLeaf2) {
    // Family 6 model 3 would be 64 by way of the extended leaf; 512 shows that this rule is not
    // reached here.
    for (const std::uint32_t highest : {0u, 0x80000000u, 0x80000005u, 0x80000008u, 0x8000001Fu}) {
        Processor("AuthenticAMD", 6, 3, highest);
        EXPECT_EQ(GetL2CacheSize(Machine), 512) << std::hex << highest;
    }
    // None of these descriptors has a size, and the 256 still held by leaf 0x80000006 is not used
    // instead.
    Processor("GenuineIntel", 15, 2, 0x80000008);
    Machine.CpuidLeaves[2] = DescriptorRegisters({0x01, 0x5B, 0x66, 0x7C, 0, 0, 0, 0, 0, 0, 0x70});
    EXPECT_EQ(GetL2CacheSize(Machine), 0);
}

TEST_F(CpuCacheSize, DescriptorTable) {
    const std::pair<std::uint8_t, int> cases[] = {
        {0x40, 0},    {0x41, 128}, {0x42, 256}, {0x43, 512},  {0x44, 1024},
        {0x45, 2048}, {0x82, 256}, {0x83, 512}, {0x84, 1024}, {0x85, 2048},
        {0x46, 0},    {0x81, 0},   {0x86, 0},   {0x2C, 0},
    };
    Processor("GenuineIntel", 6, 8, 0);
    for (const auto& [descriptor, size] : cases) {
        // The descriptor is the last of the sixteen bytes, so the scan has to reach the end to
        // find it.
        Machine.CpuidLeaves[2] =
            DescriptorRegisters({0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, descriptor});
        EXPECT_EQ(GetL2CacheSize(Machine), size) << std::hex << int(descriptor);
    }
}

TEST_F(CpuCacheSize, FirstKnownDescriptorDecides) {
    Processor("GenuineIntel", 6, 8, 0);
    // 0x40 is a known descriptor of size 0 and ends the scan, so the 1024 of 0x44 is not reached.
    Machine.CpuidLeaves[2] = DescriptorRegisters({0x01, 0x03, 0x40, 0x44});
    EXPECT_EQ(GetL2CacheSize(Machine), 0);
    Machine.CpuidLeaves[2] = DescriptorRegisters({0x01, 0x0A, 0, 0, 0, 0, 0, 0, 0x83, 0x41});
    EXPECT_EQ(GetL2CacheSize(Machine), 512);
}

TEST(CpuCacheSizeRepeated, Leaf2IsQueriedAsOftenAsItsLowestByteSays) {
    TSimulatedMachine simulated;
    SetVendor(simulated, "GenuineIntel", 2);
    SetSignature(simulated, 6, 8);
    TLeafSequenceMachine machine(simulated);
    // The lowest byte 3 leads to four queries, the first and three more, and the last answer
    // decides: 0x44, so 1024.
    machine.Answers = {DescriptorRegisters({0x03, 0x41}), DescriptorRegisters({0x03, 0x42}),
                       DescriptorRegisters({0x03, 0x43}), DescriptorRegisters({0x03, 0x44})};
    EXPECT_EQ(GetL2CacheSize(machine), 1024);
    EXPECT_EQ(machine.Asked, 4u);
}

TEST(CpuCacheSizeRepeated, OneQueryWhenTheLowestByteIsOne) {
    TSimulatedMachine simulated;
    SetVendor(simulated, "GenuineIntel", 2);
    TLeafSequenceMachine machine(simulated);
    machine.Answers = {DescriptorRegisters({0x01, 0x41}), DescriptorRegisters({0x01, 0x44})};
    EXPECT_EQ(GetL2CacheSize(machine), 128);
    EXPECT_EQ(machine.Asked, 1u);
}

TEST(CpuCacheSizeUnknown, ZeroWithoutTheLeavesOrTheInstruction) {
    TSimulatedMachine machine;
    // With 1 as the highest leaf, leaf 2 is not used, although it is filled in below.
    SetVendor(machine, "GenuineIntel", 1);
    machine.CpuidLeaves[2] = DescriptorRegisters({0x01, 0x44});
    EXPECT_EQ(GetL2CacheSize(machine), 0);
    machine.HasCpuid = false;
    EXPECT_EQ(GetL2CacheSize(machine), 0);
}
