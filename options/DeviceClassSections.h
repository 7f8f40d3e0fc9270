// The sections of "Inventory.ini" built around the device classes: "Filters" (what the agent
// collects), "Expand" (the hardware tree's open nodes) and "ComputerReport" (what the computer
// report lists).
#pragma once

namespace quillery {

class TDeviceClassTable;
class TMyIniFile;
struct TCollectSettings;

// The collection switches that differ from their defaults and the classes not collected.
void SaveFiltersSection(TMyIniFile& store, const TCollectSettings& settings,
                        const TDeviceClassTable& classes);
// With the section, every switch and class flag is read, a missing key giving its default.
void LoadFiltersSection(TMyIniFile& store, TCollectSettings& settings, TDeviceClassTable& classes);

void SaveExpandSection(TMyIniFile& store, const TDeviceClassTable& classes);
void LoadExpandSection(TMyIniFile& store, TDeviceClassTable& classes);

void SaveComputerReportSection(TMyIniFile& store, bool undesirableSWOnly,
                               const TDeviceClassTable& classes);
void LoadComputerReportSection(TMyIniFile& store, bool& undesirableSWOnly,
                               TDeviceClassTable& classes);

} // namespace quillery
