// Memory, BIOS, network cards, printers, display adapters and monitors, display settings and
// sound cards. Each routine swallows its own failures and then delivers nothing (or zeros).
#pragma once

#include "engine/Console.h"
#include "engine/platform/Machine.h"
#include "util/NameList.h"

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
// Identifier, BIOS version and date (and, on the Windows 95 family, a fourth part in
// parentheses) joined by blanks; empty when nothing is known.
std::string GetBiosDescription(Machine& machine);
// Appends the descriptions of the numbered network card keys, from 0 up to the first missing.
void GetNetworkCards(Machine& machine, TNameList& names);
// Appends '"port" : driver' for local printers and '"server" : driver' for the others.
void GetPrinters(Machine& machine, TNameList& localNames, TNameList& networkNames);
// Clears and fills both lists with the attached adapters and their monitors, or leaves both
// untouched when the enumeration is missing or finds no adapter.
void GetDisplayDevices(Machine& machine, TNameList& adapterNames, TNameList& monitorNames,
                       const TProgress& progress);
// Adds the primary adapter's name when the list is empty, and with withMemory appends its video
// memory ("name, 8Mb") to its entry (or to the first one when its name is not listed).
void AddPrimaryAdapterMemory(Machine& machine, TNameList& adapterNames, bool withMemory);
// The current display mode; zeros when neither source answers.
TDisplaySettings GetDisplaySettings(Machine& machine, const TProgress& progress);
// Appends the product name of every readable wave-output device.
void GetSoundCards(Machine& machine, TNameList& names);

} // namespace quillery
