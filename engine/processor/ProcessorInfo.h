// The processor: name from its own identification, speed, serial number and count.
#pragma once

#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <cstdint>
#include <string>

namespace quillery {

constexpr std::int32_t ProcessorInfoRecordSize = 21;
constexpr int ProcessorInfoWrongSize = -3;

struct TProcessorInfo {
    // Set by the caller to ProcessorInfoRecordSize.
    std::int32_t RecordSize = 0;
    std::string ModelName;
    std::string FullName;
    std::string Serial;
    std::string VendorName;
};

// Fills the four texts and answers 0; ProcessorInfoWrongSize, filling nothing, when the
// record's size is not the expected one. A processor that offers its brand string is named by
// it; the others by the maker's prefix and the model name of the maker's table.
int GetProcessorInfo(Machine& machine, TProcessorInfo& info);

// The system's processor count, kept to its low 8 bits.
std::int32_t GetProcessorCount(Machine& machine);

// Name, serial number, count and clock of the inventory's processor record.
void FillProcessor(Machine& machine, TProcessor& processor);

} // namespace quillery
