/*
 * Checks what is reported about a processor: its serial, name, vendor, count and speed. The
 * fixture describes one processor with a serial and without brand string or time stamp counter,
 * and each test changes the leaves, the registry or the counter before it asks. Info goes through
 * the sized record and Filled through the inventory's processor entry. Speed comes from the
 * registry if a number is there and is otherwise measured with the counter, which the last tests
 * follow down to the priorities in force at each reading.
 */
#include "engine/processor/ProcessorInfo.h"
#include "engine/processor/CpuSerial.h"
#include "engine/processor/CpuSignature.h"
#include "engine/processor/CpuSpeed.h"

#include "engine/platform/MachineWrapper.h"

#include "SimulatedCpu.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

const char* const ProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
// The feature constants are bit numbers, as HasFeature takes them; leaf 1 needs them as masks.
constexpr std::uint32_t SerialFeature = 1u << CpuFeatureSerialNumber;
constexpr std::uint32_t CounterFeature = 1u << CpuFeatureTimeStampCounter;

// A Pentium III with 512 KB of second-level cache.
class Processor : public ::testing::Test {
protected:
    void SetUp() override {
        SetVendor(Machine, "GenuineIntel", 3);
        SetSignature(Machine, 6, 7, 0, 0, SerialFeature);
        // Adds stepping 2 to 0x670, giving the signature 0x672 that opens the serial. A later
        // SetSignature replaces the whole leaf and drops it again.
        Machine.CpuidLeaves[1].EAX |= 0x2;
        Machine.CpuidLeaves[2] = DescriptorRegisters({0x01, 0x43});
        // The registers stand in the order EAX, EBX, ECX, EDX, so the last value, EDX, is the one
        // that comes first in the serial.
        Machine.CpuidLeaves[3] = {0, 0, 0x9ABCDEF0, 0x12345678};
    }

    // The record size has to be set before the call, because GetProcessorInfo fills nothing when
    // it differs.
    TProcessorInfo Info() {
        TProcessorInfo info;
        info.RecordSize = ProcessorInfoRecordSize;
        EXPECT_EQ(GetProcessorInfo(Machine, info), 0);
        return info;
    }

    TProcessor Filled() {
        TProcessor processor;
        FillProcessor(Machine, processor);
        return processor;
    }

    // Writes a DWORD; the same value stored as a string is not accepted as a speed.
    void SetRegistryMHz(std::uint32_t megahertz) {
        Machine.RegistryData.SetDWord(TRegRoot::LocalMachine, ProcessorKey, "~MHz", megahertz);
    }

    TSimulatedMachine Machine;
};

} // namespace

TEST_F(Processor, SerialIsSignatureThenEdxThenEcxOfLeaf3) {
    EXPECT_EQ(GetProcessorSerial(Machine), "0000-0672-1234-5678-9ABC-DEF0");
    EXPECT_EQ(Info().Serial, "0000-0672-1234-5678-9ABC-DEF0");
}

// Each step takes away one condition. The third shows that the limit is on the model number alone:
// model 8 passes in family 15 too. Lowering the highest leaf to 2 then hides leaf 3, whose data is
// still there.
TEST_F(Processor, SerialNeedsTheFeatureModel7AndLeaf3) {
    SetSignature(Machine, 6, 7);
    EXPECT_EQ(GetProcessorSerial(Machine), "") << "feature clear";
    SetSignature(Machine, 6, 6, 0, 0, SerialFeature);
    EXPECT_EQ(GetProcessorSerial(Machine), "") << "model 6";
    SetSignature(Machine, 15, 8, 0, 0, SerialFeature);
    EXPECT_NE(GetProcessorSerial(Machine), "") << "model 8 of another family";
    SetVendor(Machine, "GenuineIntel", 2);
    EXPECT_EQ(GetProcessorSerial(Machine), "") << "leaf 3 not offered";
    Machine.HasCpuid = false;
    EXPECT_EQ(GetProcessorSerial(Machine), "") << "no instruction";
}

TEST_F(Processor, WrongRecordSizeFillsNothing) {
    for (const std::int32_t size : {0, 20, 22}) {
        TProcessorInfo info;
        info.RecordSize = size;
        EXPECT_EQ(GetProcessorInfo(Machine, info), ProcessorInfoWrongSize);
        EXPECT_EQ(info.FullName, "");
        EXPECT_EQ(info.VendorName, "");
        EXPECT_EQ(info.Serial, "");
    }
}

TEST_F(Processor, WithoutBrandStringTheTablesName) {
    const TProcessorInfo info = Info();
    EXPECT_EQ(info.ModelName, "Pentium III");
    EXPECT_EQ(info.FullName, "Intel Pentium III");
    EXPECT_EQ(info.VendorName, "Intel Corporation");
}

// Blanks at both ends go and runs of blanks inside become one, but a tab is kept as it is. The
// last case fills all 48 bytes of the three leaves, so no zero byte marks its end. The vendor name
// still comes from leaf 0.
TEST_F(Processor, BrandStringNamesTheProcessorWithBlanksFolded) {
    const struct {
        const char* Brand;
        const char* FullName;
    } cases[] = {
        {"       Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz",
         "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"},
        {"AMD Ryzen 7 5800X 8-Core Processor             ", "AMD Ryzen 7 5800X 8-Core Processor"},
        {"Intel(R)  Xeon(R)   CPU    E5-2680", "Intel(R) Xeon(R) CPU E5-2680"},
        {"Intel(R) Pentium(R) 4 CPU\t 2.40GHz", "Intel(R) Pentium(R) 4 CPU\t 2.40GHz"},
        {"0123456789abcdef0123456789abcdef0123456789abcdef",
         "0123456789abcdef0123456789abcdef0123456789abcdef"},
    };
    for (const auto& c : cases) {
        SetBrandString(Machine, c.Brand);
        const TProcessorInfo info = Info();
        EXPECT_EQ(info.FullName, c.FullName) << c.Brand;
        EXPECT_EQ(info.ModelName, c.FullName) << c.Brand;
        EXPECT_EQ(info.VendorName, "Intel Corporation");
        EXPECT_EQ(info.Serial, "0000-0672-1234-5678-9ABC-DEF0");
    }
}

TEST_F(Processor, BrandStringOfAnUnknownMakerGetsNoPrefix) {
    SetVendor(Machine, "HygonGenuine", 3);
    SetBrandString(Machine, "Hygon C86 3185  8-core Processor");
    EXPECT_EQ(Info().FullName, "Hygon C86 3185 8-core Processor");
    EXPECT_EQ(Info().VendorName, "Unknown Vendor");
}

TEST_F(Processor, TablesServeWhenTheBrandStringIsNotOfferedOrEmpty) {
    SetBrandString(Machine, "Intel(R) Core(TM) i7-8700 CPU");
    // SetBrandString has raised the limit to 0x80000004; one less hides the last third of the
    // text, and then none of it is used.
    SetHighestExtended(Machine, 0x80000003);
    EXPECT_EQ(Info().FullName, "Intel Pentium III") << "last brand leaf not offered";

    // Raises the limit to 0x80000004 again, so here the leaves are offered and only their content
    // is empty.
    SetBrandString(Machine, "");
    EXPECT_EQ(Info().FullName, "Intel Pentium III") << "zero leaves";
    SetBrandString(Machine, "      ");
    EXPECT_EQ(Info().FullName, "Intel Pentium III") << "blank leaves";
}

TEST_F(Processor, FillsNameSerialAndCount) {
    Machine.Processors = 2;
    const TProcessor processor = Filled();
    EXPECT_TRUE(processor.Valid);
    EXPECT_TRUE(processor.HasName);
    EXPECT_EQ(processor.Name, "Intel Pentium III");
    EXPECT_TRUE(processor.HasSerial);
    EXPECT_EQ(processor.Serial, "0000-0672-1234-5678-9ABC-DEF0");
    EXPECT_EQ(processor.Count, 2);
}

TEST_F(Processor, CountKeepsTheLowEightBits) {
    // 260 is 256 + 4, so 4 remains.
    Machine.Processors = 260;
    EXPECT_EQ(Filled().Count, 4);
}

TEST_F(Processor, NameIsTrimmed) {
    // Family 7 yields no model name, and the blank that would join it to the vendor must not stay
    // at the end.
    SetSignature(Machine, 7, 0);
    EXPECT_EQ(Filled().Name, "Intel");

    Machine.HasCpuid = false;
    // Without the instruction the name is built from the processor type number the system gives.
    Machine.ProcessorTypeNumber = 486;
    const TProcessor processor = Filled();
    EXPECT_TRUE(processor.Valid);
    EXPECT_EQ(processor.Name, "Unknown 486 class");
    EXPECT_FALSE(processor.HasSerial);
    EXPECT_FALSE(processor.HasSpeed);
}

TEST_F(Processor, ReportWithoutSerialFeatureHasNoSerialKey) {
    // Brand index 1 turns this model 7 into a Celeron, and the features default to none.
    SetSignature(Machine, 6, 7, 0, 1);
    SetRegistryMHz(566);
    TInventory inventory;
    FillProcessor(Machine, inventory.Processor);
    const std::string report = inventory.RenderReport();
    // The searched text runs from the section head to the count without a gap, so any key put
    // between them breaks the match.
    EXPECT_NE(report.find("[Processor]\r\n Name=Intel Celeron\r\n Speed=566\r\n Count=1\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(inventory.ProcessorText(), "Intel Celeron 566");
}

TEST_F(Processor, RegistrySpeedIsSnappedAndNotMeasured) {
    // The counter would give 1000 MHz, so a measured value could not pass for the registry's. The
    // empty sleep and priority lists show that no measurement was even begun.
    Machine.CpuidLeaves[1].EDX |= CounterFeature;
    Machine.CounterTicksPerMillisecond = 1000000;
    for (const auto& [registry, speed] :
         std::vector<std::pair<std::uint32_t, std::int32_t>>{{2997, 3000}, {2993, 2993}}) {
        SetRegistryMHz(registry);
        const TProcessor processor = Filled();
        EXPECT_TRUE(processor.HasSpeed);
        EXPECT_EQ(processor.Speed, speed) << registry;
    }
    EXPECT_TRUE(Machine.Sleeps.empty());
    EXPECT_TRUE(Machine.PriorityChanges.empty());
}

TEST_F(Processor, NoSpeedWithoutRegistryValueOrCounter) {
    // A string value does not count, and the fixture's processor lacks the counter feature, so
    // neither source remains.
    Machine.RegistryData.SetString(TRegRoot::LocalMachine, ProcessorKey, "~MHz", "866");
    const TProcessor processor = Filled();
    EXPECT_FALSE(processor.HasSpeed);
    EXPECT_EQ(processor.Speed, 0);
    EXPECT_TRUE(Machine.Sleeps.empty());
}

TEST_F(Processor, MeasuredSpeedIsRoundedAndSnapped) {
    Machine.CpuidLeaves[1].EDX |= CounterFeature;
    // The counter passes its 64-bit end between the two readings.
    Machine.Counter = 0xFFFFFFFFF0000000ull;
    // This is 1399.6 MHz. Half a second makes 699,800,000 ticks, more than the 268,435,456 left
    // before the end, so the difference has to be taken modulo 2^64. Rounding then gives 1400.
    Machine.CounterTicksPerMillisecond = 1399600;
    const TProcessor processor = Filled();
    EXPECT_TRUE(processor.HasSpeed);
    EXPECT_EQ(processor.Speed, 1400);
    EXPECT_EQ(Machine.Sleeps, (std::vector<std::uint32_t>{10, 500}));
}

namespace {

// Remembers the priorities in force at each reading of the counter.
class TCounterWatchingMachine : public TMachineWrapper {
public:
    using TMachineWrapper::TMachineWrapper;

    std::vector<TPriorities> AtReadings;

    std::uint64_t TimeStampCounter() override {
        // Taken before the reading is passed on, so the entry shows the state in which the counter
        // is read.
        AtReadings.push_back(GetPriorities());
        return TMachineWrapper::TimeStampCounter();
    }
};

// Turns the priorities into pairs, which compare and print without further operators.
std::vector<std::pair<std::int32_t, std::int32_t>>
Pairs(const std::vector<TPriorities>& priorities) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const TPriorities& p : priorities)
        pairs.emplace_back(p.Class, p.Thread);
    return pairs;
}

} // namespace

TEST(ProcessorSpeedMeasurement, RaisesClassThenThreadAndRestoresThreadThenClass) {
    TSimulatedMachine simulated;
    // Restoring must bring back these values as they were read. Each recorded change holds class
    // and thread together, so the list shows which of the two moved at each step, and both
    // readings must fall between the second and the third.
    simulated.Priorities = {32, 2};
    simulated.CounterTicksPerMillisecond = 600000;
    TCounterWatchingMachine machine(simulated);
    EXPECT_EQ(MeasureSpeed(machine), 600);
    const std::vector<std::pair<std::int32_t, std::int32_t>> changes = {
        {256, 2}, {256, 15}, {256, 2}, {32, 2}};
    EXPECT_EQ(Pairs(simulated.PriorityChanges), changes);
    const std::vector<std::pair<std::int32_t, std::int32_t>> highest = {{256, 15}, {256, 15}};
    EXPECT_EQ(Pairs(machine.AtReadings), highest);
}

// A speed up to 4 MHz from a nominal one moves to it, in either direction: 1062 becomes 1066 and
// 1404 becomes 1400, but 1405 stays. Zero, the speed when none is known, stays zero.
TEST(ProcessorSpeedSnapping, NominalSpeeds) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {997, 1000},  {1330, 1333}, {866, 866},   {548, 550},   {120, 120},
        {2997, 3000}, {2993, 2993}, {1400, 1400}, {1404, 1400}, {1405, 1405},
        {1341, 1341}, {1062, 1066}, {1074, 1074}, {0, 0},
    };
    for (const auto& [speed, snapped] : cases)
        EXPECT_EQ(SnapToNominalSpeed(speed), snapped) << speed;
}
