/*
 * Checks the names GetProcessorInfo gives to processors told apart by vendor string, family, model
 * and a few further marks. The maker tests are tables of TModelCase rows: ExpectNames hands each
 * row to InfoOf, which builds a fresh simulated machine from it, so no row can affect another, and
 * then compares FullName. That name is a vendor prefix followed by a model name, a rule the vendor
 * table test checks separately. Unknown makers have their own test, since their name follows the
 * machine's processor type number and not the family and model.
 */
#include "engine/processor/CpuSignature.h"
#include "engine/processor/ProcessorInfo.h"

#include "SimulatedCpu.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// One processor without a brand string; its second-level cache is told by one leaf 2
// descriptor.
struct TModelCase {
    const char* Vendor;
    std::uint32_t Family;
    std::uint32_t Model;
    const char* FullName;
    // Matters for Intel family 6 model 3, where 1 gives the Overdrive name while 0 and 2 give the
    // plain Pentium II.
    std::uint32_t Type = 0;
    // Zero leaves the naming to family, model and cache size. For Intel family 6 another value can
    // take over: 8 makes model 7 a Pentium 4.
    std::uint32_t BrandIndex = 0;
    // Zero stands for no size, so the cache counts as 0; 0x41 to 0x45 mean 128 to 2048, doubling
    // at each step.
    std::uint8_t CacheDescriptor = 0;
    // Sets the serial number feature bit, which alone separates "Mobile Celeron" from "Celeron" at
    // family 6 model 6 with descriptor 0x41.
    bool SerialFeature = false;
};

// A failed call is reported but does not stop the test, so the caller still gets the record and
// compares its names.
TProcessorInfo InfoOf(const TModelCase& c) {
    TSimulatedMachine machine;
    // The highest leaf must be at least 2, or the cache descriptor set below would not be read.
    SetVendor(machine, c.Vendor, 2);
    SetSignature(machine, c.Family, c.Model, c.Type, c.BrandIndex,
                 c.SerialFeature ? 1u << CpuFeatureSerialNumber : 0u);
    // The leading 0x01 asks for a single query of leaf 2; it is not a descriptor of the case.
    machine.CpuidLeaves[2] = DescriptorRegisters({0x01, c.CacheDescriptor});
    TProcessorInfo info;
    // The record size is an input and has to be set before the call.
    info.RecordSize = ProcessorInfoRecordSize;
    EXPECT_EQ(GetProcessorInfo(machine, info), 0);
    return info;
}

void ExpectNames(const std::vector<TModelCase>& cases) {
    for (const TModelCase& c : cases) {
        // The trace also covers the check inside InfoOf. It leaves out type, brand index and
        // cache, so for rows with the same family and model, such as the five for Intel 6/5, only
        // the expected name tells which one failed.
        SCOPED_TRACE(std::string(c.Vendor) + " family " + std::to_string(c.Family) + " model " +
                     std::to_string(c.Model));
        EXPECT_EQ(InfoOf(c).FullName, c.FullName);
    }
}

} // namespace

TEST(CpuVendorTable, PrefixAndVendorName) {
    // An identification is twelve characters long, so the space at the end of the UMC one belongs
    // to it. The last row is a vendor that the table does not know.
    const struct {
        const char* Identification;
        const char* Prefix;
        const char* VendorName;
    } cases[] = {
        {"GenuineIntel", "Intel ", "Intel Corporation"},
        {"AuthenticAMD", "AMD ", "Advanced Micro Devices"},
        {"CyrixInstead", "Cyrix ", "Cyrix Corporation"},
        {"CentaurHauls", "IDT ", "IDT/Centaur"},
        {"NexGenDriven", "NexGen ", "NexGen Inc"},
        {"UMC UMC UMC ", "UMC ", "United Microelectronics Corp"},
        {"RiseRiseRise", "Rise ", "Rise Technology"},
        {"HygonGenuine", "Unknown ", "Unknown Vendor"},
    };
    for (const auto& c : cases) {
        // InfoOf does not read the expected name, so it is left empty. The full name is checked
        // against the record's own ModelName instead, which keeps this test independent of what
        // family 9 is called.
        const TProcessorInfo info = InfoOf({c.Identification, 9, 0, ""});
        EXPECT_EQ(info.VendorName, c.VendorName) << c.Identification;
        EXPECT_EQ(info.FullName, c.Prefix + info.ModelName) << c.Identification;
    }
}

// The type number decides even where CPUID is present and reports family 6 model 1: type 386 still
// gives "386 class". A number without a name of its own is printed as it is, as in "8664 class".
TEST(CpuModelNames, UnknownMakerIsNamedByTheProcessorType) {
    const struct {
        std::uint32_t Type;
        const char* FullName;
    } cases[] = {
        {386, "Unknown 386 class"},     {486, "Unknown 486 class"},
        {586, "Unknown Pentium class"}, {686, "Unknown Pentium II class"},
        {8664, "Unknown 8664 class"},
    };
    for (const auto& c : cases) {
        for (const bool hasCpuid : {false, true}) {
            TSimulatedMachine machine;
            machine.HasCpuid = hasCpuid;
            SetVendor(machine, "HygonGenuine", 1);
            SetSignature(machine, 6, 1);
            machine.ProcessorTypeNumber = c.Type;
            TProcessorInfo info;
            info.RecordSize = ProcessorInfoRecordSize;
            // The result is not checked here, so this test vouches for the name alone, with and
            // without CPUID.
            GetProcessorInfo(machine, info);
            EXPECT_EQ(info.FullName, c.FullName) << c.Type << (hasCpuid ? " with" : " without");
        }
    }
}

// Family 6 needs more than the model. At model 5 the cache decides: 0 is a Celeron, 128 (0x41) or
// 512 (0x43) a Pentium II, 1024 (0x44) or 2048 (0x85) a Xeon. At model 7, 512 gives a Pentium III
// and 1024 its Xeon. A brand index goes before the cache: index 2 stays a plain Pentium III even
// with 2048 (0x45).
TEST(CpuModelNames, Intel) {
    // A model without a name of its own gets a class name for its family, as 4/1 does. A family
    // without names, such as 3 or 7, leaves just the prefix, including its trailing space.
    ExpectNames({
        {"GenuineIntel", 4, 4, "Intel 80486SL"},
        {"GenuineIntel", 4, 7, "Intel 80486DX2"},
        {"GenuineIntel", 4, 8, "Intel 80486DX4"},
        {"GenuineIntel", 4, 1, "Intel 486 class"},
        {"GenuineIntel", 5, 0, "Intel Pentium (P5)"},
        {"GenuineIntel", 5, 1, "Intel Pentium (P5)"},
        {"GenuineIntel", 5, 2, "Intel Pentium (P54C)"},
        {"GenuineIntel", 5, 7, "Intel Pentium (P54C)"},
        {"GenuineIntel", 5, 3, "Intel Pentium 486 OverDrive"},
        {"GenuineIntel", 5, 4, "Intel Pentium MMX"},
        {"GenuineIntel", 5, 8, "Intel Pentium class"},
        {"GenuineIntel", 6, 0, "Intel Pentium Pro"},
        {"GenuineIntel", 6, 1, "Intel Pentium Pro"},
        {"GenuineIntel", 6, 3, "Intel Pentium II Overdrive", 1},
        {"GenuineIntel", 6, 3, "Intel Pentium II (Model 3)", 0},
        {"GenuineIntel", 6, 3, "Intel Pentium II (Model 3)", 2},
        {"GenuineIntel", 6, 5, "Intel Celeron (Model 5)", 0, 0, 0x00},
        {"GenuineIntel", 6, 5, "Intel Pentium II (Model 5)", 0, 0, 0x41},
        {"GenuineIntel", 6, 5, "Intel Pentium II (Model 5)", 0, 0, 0x43},
        {"GenuineIntel", 6, 5, "Intel Pentium II Xeon", 0, 0, 0x44},
        {"GenuineIntel", 6, 5, "Intel Pentium II Xeon", 0, 0, 0x85},
        {"GenuineIntel", 6, 6, "Intel Mobile Pentium II", 0, 0, 0x42},
        {"GenuineIntel", 6, 6, "Intel Mobile Celeron", 0, 0, 0x41, true},
        {"GenuineIntel", 6, 6, "Intel Celeron", 0, 0, 0x41},
        {"GenuineIntel", 6, 7, "Intel Pentium III", 0, 0, 0x43},
        {"GenuineIntel", 6, 7, "Intel Pentium III Xeon", 0, 0, 0x44},
        {"GenuineIntel", 6, 8, "Intel Celeron", 0, 1},
        {"GenuineIntel", 6, 8, "Intel Pentium III", 0, 2, 0x45},
        {"GenuineIntel", 6, 8, "Intel Pentium III Xeon", 0, 3},
        {"GenuineIntel", 6, 7, "Intel Pentium 4", 0, 8},
        {"GenuineIntel", 6, 8, "Intel Pentium III class", 0, 4},
        {"GenuineIntel", 6, 10, "Intel Pentium III Xeon"},
        {"GenuineIntel", 6, 9, "Intel Pentium II/III class"},
        {"GenuineIntel", 6, 15, "Intel Pentium II/III class"},
        {"GenuineIntel", 15, 0, "Intel Pentium 4"},
        {"GenuineIntel", 15, 2, "Intel Pentium 4 class"},
        {"GenuineIntel", 7, 0, "Intel "},
        {"GenuineIntel", 3, 0, "Intel "},
    });
}

// No row sets a type, brand index or cache, so these names rest on family and model alone. The
// models that share a name need not be adjacent: in family 6, model 3 is a Duron between the
// Athlons 2 and 4, so a range check from 1 to 4 would name it wrongly.
TEST(CpuModelNames, Amd) {
    ExpectNames({
        {"AuthenticAMD", 4, 3, "AMD Am486"},
        {"AuthenticAMD", 4, 7, "AMD Am486"},
        {"AuthenticAMD", 4, 8, "AMD Am486"},
        {"AuthenticAMD", 4, 9, "AMD Am486"},
        {"AuthenticAMD", 4, 14, "AMD Am5x86"},
        {"AuthenticAMD", 4, 15, "AMD Am5x86"},
        {"AuthenticAMD", 4, 4, "AMD 486 class"},
        {"AuthenticAMD", 5, 0, "AMD K5 (Model 0)"},
        {"AuthenticAMD", 5, 1, "AMD K5 (Model 1)"},
        {"AuthenticAMD", 5, 2, "AMD K5 (Model 2)"},
        {"AuthenticAMD", 5, 3, "AMD K5 (Model 3)"},
        {"AuthenticAMD", 5, 6, "AMD K6 (Model 6)"},
        {"AuthenticAMD", 5, 7, "AMD K6 (Model 7)"},
        {"AuthenticAMD", 5, 8, "AMD K6-2"},
        {"AuthenticAMD", 5, 9, "AMD K6-III"},
        {"AuthenticAMD", 5, 13, "AMD K6-2+/K6-III+"},
        {"AuthenticAMD", 5, 4, "AMD Pentium class"},
        {"AuthenticAMD", 6, 1, "AMD Athlon"},
        {"AuthenticAMD", 6, 2, "AMD Athlon"},
        {"AuthenticAMD", 6, 4, "AMD Athlon"},
        {"AuthenticAMD", 6, 3, "AMD Duron"},
        {"AuthenticAMD", 6, 6, "AMD Athlon class"},
        {"AuthenticAMD", 15, 1, "AMD "},
    });
}

// The class name for an unlisted model depends on the maker as well as the family: in family 4 it
// is "486 class" for Cyrix but "Pentium class" for UMC. Comparison is exact, so the capital in "M2
// Class" counts. In "Cyrix VIA Cyrix III" the first word is the vendor prefix and the rest is the
// model name.
TEST(CpuModelNames, OtherMakers) {
    ExpectNames({
        {"CyrixInstead", 4, 4, "Cyrix Media GX"},
        {"CyrixInstead", 4, 9, "Cyrix Cx5x86"},
        {"CyrixInstead", 4, 1, "Cyrix 486 class"},
        {"CyrixInstead", 5, 2, "Cyrix 6x86"},
        {"CyrixInstead", 5, 4, "Cyrix GXm"},
        {"CyrixInstead", 5, 0, "Cyrix Pentium class"},
        {"CyrixInstead", 6, 0, "Cyrix 6x86MX"},
        {"CyrixInstead", 6, 5, "Cyrix VIA Cyrix III"},
        {"CyrixInstead", 6, 2, "Cyrix M2 Class"},
        {"CyrixInstead", 7, 0, "Cyrix "},
        {"CentaurHauls", 5, 4, "IDT C6"},
        {"CentaurHauls", 5, 8, "IDT C2"},
        {"CentaurHauls", 5, 9, "IDT C3"},
        {"CentaurHauls", 5, 0, "IDT Pentium class"},
        {"CentaurHauls", 6, 9, "IDT "},
        {"NexGenDriven", 5, 0, "NexGen Nx586"},
        {"NexGenDriven", 5, 1, "NexGen Pentium class"},
        {"NexGenDriven", 4, 0, "NexGen "},
        {"UMC UMC UMC ", 4, 1, "UMC U5D"},
        {"UMC UMC UMC ", 4, 2, "UMC U5S"},
        {"UMC UMC UMC ", 4, 3, "UMC Pentium class"},
        {"UMC UMC UMC ", 5, 1, "UMC "},
        {"RiseRiseRise", 5, 0, "Rise mP6"},
        {"RiseRiseRise", 5, 2, "Rise mP6"},
        {"RiseRiseRise", 5, 1, "Rise Pentium class"},
        {"RiseRiseRise", 6, 0, "Rise "},
    });
}
