// The process-wide settings of the change history: which events are displayable (the history
// filters and where they apply), the undesirable-software list, and the history's limits.
#pragma once

#include "util/NameList.h"
#include "util/SortedNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

// Device names whose events are never displayable, used when "HistoryFilters" is missing.
inline constexpr std::string_view DefaultHWException1 = "Luwen EasyDisk Driver USB Device";
inline constexpr std::string_view DefaultHWException2 = "FieTian FlashDisk USB Device";
inline constexpr std::string_view DefaultHWException3 = "OTi Flash Disk USB Device";

// Section "HistoryFilters". A default-constructed value is what a missing section gives.
// The per-class switches are the InHistory flags of the device class table.
struct THistoryFilters {
    bool ForHistoryStoring = false;
    bool ForHistoryDisplaying = false;
    bool ForEmailNotification = true;
    bool ForExportToSQLFile = false;
    bool ForExportToTextFile = false;
    bool ForExportToTextFiles = false;

    bool UserName = true;
    bool Windows = true;
    bool IPAddresses = true;
    bool MACAddresses = true;
    bool TotalSpace = true;
    bool Software = true;
    bool Installations = true;
    bool Uninstallations = true;
    bool OnlyUndesirableSoftware = false;

    TSortedNames HWExceptions{std::string(DefaultHWException1), std::string(DefaultHWException2),
                              std::string(DefaultHWException3)};
};

struct THistorySettings {
    THistoryFilters Filters;
    // Section "BadSoftware": parts of names of undesirable software.
    TNameList BadSoftware;
    // Groups kept per computer.
    std::int32_t NumberOfEventsToRemember = 10;
    // Processor speed tolerance in MHz.
    std::int32_t PossibleProcessorError = 20;
};

// The process-wide instance.
THistorySettings& HistorySettings();

// True when some non-empty entry of the list occurs in the name, both lower-cased.
bool IsSoftwareBad(std::string_view name, const TNameList& badSoftware);
// Against the process-wide undesirable-software list.
bool IsSoftwareBad(std::string_view name);

} // namespace quillery
