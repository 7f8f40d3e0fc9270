/*
 * Builds the inventory's processor record in three steps: identity, count and clock speed. The
 * identity takes the brand string or, without one, the vendor prefix and a table name; the speed
 * comes from the registry or else from a measurement. No step uses the result of another, so a
 * failed identification still leaves count and speed to be filled.
 */
#include "engine/processor/ProcessorInfo.h"

#include "engine/MyRegistryUnit.h"
#include "engine/processor/CpuBrandString.h"
#include "engine/processor/CpuModelNames.h"
#include "engine/processor/CpuSerial.h"
#include "engine/processor/CpuSignature.h"
#include "engine/processor/CpuSpeed.h"
#include "engine/processor/CpuVendors.h"
#include "util/StringUtils.h"

#include <exception>
#include <utility>

namespace quillery {

namespace {

const char* const ProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

void FillIdentity(Machine& machine, TProcessor& processor) {
    TProcessorInfo info;
    info.RecordSize = ProcessorInfoRecordSize;
    // The size was set just above, so the size check passes and a failure can reach the caller
    // only as an exception, which FillProcessor catches.
    processor.Valid = GetProcessorInfo(machine, info) == 0;
    processor.Name = TrimBlanks(info.FullName);
    processor.HasName = !processor.Name.empty();
    processor.Serial = TrimBlanks(info.Serial);
    processor.HasSerial = !processor.Serial.empty();
}

void FillSpeed(Machine& machine, TProcessor& processor) {
    std::uint32_t megahertz = 0;
    if (ReadRegistryInteger(machine.GetRegistry(), TRegRoot::LocalMachine, ProcessorKey, "~MHz",
                            megahertz)) {
        processor.Speed = static_cast<std::int32_t>(megahertz);
        processor.HasSpeed = true;
    } else if (HasFeature(machine, CpuFeatureTimeStampCounter)) {
        processor.Speed = MeasureSpeed(machine);
        processor.HasSpeed = true;
    }
    // Both sources pass through the same rounding, so a registry value is not kept as read either.
    if (processor.HasSpeed)
        processor.Speed = SnapToNominalSpeed(processor.Speed);
}

} // namespace

int GetProcessorInfo(Machine& machine, TProcessorInfo& info) {
    if (info.RecordSize != ProcessorInfoRecordSize)
        return ProcessorInfoWrongSize;
    const TCpuVendorEntry& vendor = VendorEntry(GetVendorIndex(machine));
    info.VendorName = vendor.Name;
    if (std::string brand = GetBrandString(machine); !brand.empty()) {
        // The brand is copied here because the next line moves it away.
        info.ModelName = brand;
        info.FullName = std::move(brand);
    } else {
        info.ModelName = GetModelName(machine, vendor.Index);
        info.FullName = vendor.Prefix + info.ModelName;
    }
    info.Serial = GetProcessorSerial(machine);
    return 0;
}

std::int32_t GetProcessorCount(Machine& machine) {
    // The mask wraps large counts: 256 processors give 0 and 257 give 1.
    return static_cast<std::int32_t>(machine.ProcessorCount() & 0xFFu);
}

void FillProcessor(Machine& machine, TProcessor& processor) {
    // The reset comes first so that nothing of an earlier fill survives when a later step sets no
    // value.
    processor = TProcessor();
    try {
        FillIdentity(machine, processor);
    } catch (const std::exception&) {
        processor.Valid = false;
    }
    processor.Count = GetProcessorCount(machine);
    FillSpeed(machine, processor);
}

} // namespace quillery
