/*
 * Formats the serial number from two leaves, after checking the signature leaf, the feature flag
 * and the model number, and gives an empty string at the first step that fails.
 */
#include "engine/processor/CpuSerial.h"

#include "engine/processor/CpuSignature.h"
#include "engine/processor/CpuidAccess.h"

#include <cstdint>
#include <cstdio>

namespace quillery {

namespace {

std::string TwoGroups(std::uint32_t value) {
    // Room for nine characters and the terminator: 0x00000673 becomes "0000-0673".
    char text[10];
    std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(value >> 16),
                  static_cast<unsigned>(value & 0xFFFFu));
    return text;
}

} // namespace

std::string GetProcessorSerial(Machine& machine) {
    const TCpuidAnswer signature = QueryCpuid(machine, CpuidSignatureLeaf);
    if (signature.Error != CpuidOk || !HasFeature(machine, CpuFeatureSerialNumber) ||
        GetModel(machine) < 7)
        return "";
    const TCpuidAnswer serial = QueryCpuid(machine, CpuidSerialLeaf);
    if (serial.Error != CpuidOk)
        return "";
    return TwoGroups(signature.Registers.EAX) + "-" + TwoGroups(serial.Registers.EDX) + "-" +
           TwoGroups(serial.Registers.ECX);
}

} // namespace quillery
