// Memory, BIOS, network cards, printers, display adapters and monitors, display settings and
// sound cards.
#pragma once

#include "engine/Console.h"
#include "engine/NameList.h"
#include "engine/platform/Machine.h"

#include <cstdint>
#include <string>

namespace quillery {

struct TDisplaySettings {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitsPerPixel = 0;
    std::int32_t Frequency = 0;
};

// Physical memory in megabytes, rounded up.
std::int64_t GetMemorySizeMB(Machine& machine);
std::string GetBiosDescription(Machine& machine);
void GetNetworkCards(Machine& machine, TNameList& names);
void GetPrinters(Machine& machine, TNameList& localNames, TNameList& networkNames);
// Clears and fills both lists, or leaves both untouched.
void GetDisplayDevices(Machine& machine, TNameList& adapterNames, TNameList& monitorNames,
                       const TProgress& progress);
void AddPrimaryAdapterMemory(Machine& machine, TNameList& adapterNames, bool withMemory);
TDisplaySettings GetDisplaySettings(Machine& machine, const TProgress& progress);
void GetSoundCards(Machine& machine, TNameList& names);

} // namespace quillery
