/*
 * Checks how CPUID leaves are queried on a simulated processor and how the vendor, signature and
 * feature values are read from them. The fixture offers basic leaves up to 2, and tests rewrite
 * leaves 0, 1 and 0x80000000 to move the limits or change the fields. Whether a leaf holds data
 * and whether it is offered are separate matters here: a leaf may be filled and still lie above
 * the highest leaf, so that its refusal has to come from the limit.
 */
#include "engine/processor/CpuidAccess.h"
#include "engine/processor/CpuSignature.h"
#include "engine/processor/CpuVendors.h"

#include "SimulatedCpu.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

class CpuidAccess : public ::testing::Test {
protected:
    void SetUp() override {
        SetVendor(Machine, "GenuineIntel", 2);
        Machine.CpuidLeaves[1] = {0x11, 0x22, 0x33, 0x44};
        Machine.CpuidLeaves[2] = {0x55, 0, 0, 0};
        // Filled although leaf 0 names 2 as the highest, so a query of leaf 3 that ignored the
        // limit would succeed.
        Machine.CpuidLeaves[3] = {0x66, 0, 0, 0};
    }

    TSimulatedMachine Machine;
};

} // namespace

TEST_F(CpuidAccess, NoInstructionAnswersMinusOneForEveryLeaf) {
    Machine.HasCpuid = false;
    for (const std::uint32_t leaf : {0u, 1u, 0x80000000u, 0x80000006u})
        EXPECT_EQ(QueryCpuid(Machine, leaf).Error, CpuidNoInstruction) << leaf;
}

TEST_F(CpuidAccess, BasicLeavesAreOfferedUpToTheHighestBasicLeaf) {
    const TCpuidAnswer signature = QueryCpuid(Machine, 1);
    EXPECT_EQ(signature.Error, CpuidOk);
    EXPECT_EQ(signature.Registers.EBX, 0x22u);
    EXPECT_EQ(QueryCpuid(Machine, 2).Error, CpuidOk);
    EXPECT_EQ(QueryCpuid(Machine, 3).Error, CpuidNotOffered);
}

TEST_F(CpuidAccess, ExtendedLeavesNeedAnExtendedHighestLeaf) {
    // In place before either limit is set, so the first refusal of this leaf cannot come from
    // missing data.
    Machine.CpuidLeaves[0x80000005] = {1, 2, 3, 4};
    // A processor without extended leaves answers basic data for 0x80000000.
    SetHighestExtended(Machine, 2);
    EXPECT_EQ(QueryCpuid(Machine, 0x80000000).Error, CpuidNotOffered);
    EXPECT_EQ(QueryCpuid(Machine, 0x80000005).Error, CpuidNotOffered);

    SetHighestExtended(Machine, 0x80000005);
    EXPECT_EQ(QueryCpuid(Machine, 0x80000000).Error, CpuidOk);
    EXPECT_EQ(QueryCpuid(Machine, 0x80000005).Registers.EDX, 4u);
    EXPECT_EQ(QueryCpuid(Machine, 0x80000006).Error, CpuidNotOffered);
}

TEST(CpuidRepeatedQuery, AnswersTheLastOfTheGivenNumberOfExecutions) {
    TSimulatedMachine simulated;
    SetVendor(simulated, "GenuineIntel", 2);
    TLeafSequenceMachine machine(simulated);
    machine.Answers = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
    // Three executions end at EAX 3; the fourth answer in the list would expose one execution too
    // many.
    EXPECT_EQ(QueryCpuid(machine, 2, 3).Registers.EAX, 3u);
    EXPECT_EQ(machine.Asked, 3u);
}

// SetVendor puts "Genu" in EBX, "ineI" in EDX and "ntel" in ECX; joining them as EBX, ECX, EDX
// would give "GenuntelineI".
TEST_F(CpuidAccess, VendorStringIsEbxEdxEcx) {
    EXPECT_EQ(GetVendorString(Machine), "GenuineIntel");
    EXPECT_EQ(GetVendorIndex(Machine), TCpuVendor::Intel);
}

TEST_F(CpuidAccess, VendorStringIsUnknownWhenShortOrUnreadable) {
    // Seven letters leave five of the twelve bytes zero, which counts as no identification at all.
    SetVendor(Machine, "Genuine", 2);
    EXPECT_EQ(GetVendorString(Machine), "Unknown");
    EXPECT_EQ(GetVendorIndex(Machine), TCpuVendor::Unknown);
    Machine.HasCpuid = false;
    EXPECT_EQ(GetVendorString(Machine), "Unknown");
}

TEST_F(CpuidAccess, VendorIndexComparesExactly) {
    const struct {
        const char* Identification;
        TCpuVendor Vendor;
    } cases[] = {
        {"GenuineIntel", TCpuVendor::Intel},   {"AuthenticAMD", TCpuVendor::AMD},
        {"CyrixInstead", TCpuVendor::Cyrix},   {"CentaurHauls", TCpuVendor::IDT},
        {"NexGenDriven", TCpuVendor::NexGen},  {"UMC UMC UMC ", TCpuVendor::UMC},
        {"RiseRiseRise", TCpuVendor::Rise},    {"genuineintel", TCpuVendor::Unknown},
        {"HygonGenuine", TCpuVendor::Unknown},
    };
    for (const auto& c : cases) {
        SetVendor(Machine, c.Identification, 1);
        EXPECT_EQ(GetVendorIndex(Machine), c.Vendor) << c.Identification;
    }
}

TEST_F(CpuidAccess, SignatureFields) {
    // EAX becomes 0x1680: type 1, family 6, model 8. Type 1 marks an OverDrive, and flag bits 4
    // and 18 are set while bit 5 stays clear.
    SetSignature(Machine, 6, 8, 1, 2, (1u << 4) | (1u << 18));
    EXPECT_EQ(GetFamily(Machine), 6);
    EXPECT_EQ(GetModel(Machine), 8);
    EXPECT_EQ(GetBrandIndex(Machine), 2);
    EXPECT_TRUE(IsOverDrive(Machine));
    EXPECT_TRUE(HasFeature(Machine, CpuFeatureTimeStampCounter));
    EXPECT_TRUE(HasFeature(Machine, CpuFeatureSerialNumber));
    EXPECT_FALSE(HasFeature(Machine, 5));

    SetSignature(Machine, 15, 2, 2);
    EXPECT_FALSE(IsOverDrive(Machine));
}

TEST_F(CpuidAccess, SignatureFieldsAreMinusOneWithoutTheLeaf) {
    // All flags are set, then the highest leaf drops to 0, so the values must be refused although
    // leaf 1 still holds them.
    SetSignature(Machine, 6, 8, 0, 2, ~0u);
    SetVendor(Machine, "GenuineIntel", 0);
    EXPECT_EQ(GetFamily(Machine), -1);
    EXPECT_FALSE(HasFeature(Machine, CpuFeatureTimeStampCounter));
    Machine.HasCpuid = false;
    EXPECT_EQ(GetFamily(Machine), -1);
    EXPECT_EQ(GetModel(Machine), -1);
    EXPECT_EQ(GetBrandIndex(Machine), -1);
    EXPECT_FALSE(IsOverDrive(Machine));
}
