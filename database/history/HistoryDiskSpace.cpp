/*
 * Formats bytes as gigabytes, dividing as double to keep fractions: 1610612736 bytes give 1.5.
 */
#include "database/history/HistoryDiskSpace.h"

#include "database/history/HistoryMessages.h"

namespace quillery {

std::string DiskSpaceText(std::int64_t bytes, const TLocaleFormats& formats) {
    return FormatLocaleNumber(static_cast<double>(bytes) / 1024.0 / 1024.0 / 1024.0, 2, formats) +
           " " + HistoryMessage("Gb");
}

} // namespace quillery
