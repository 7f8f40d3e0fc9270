/*
 * Holds the one settings object of the process, created on first use, and matches software names
 * against a list of name parts.
 */
#include "database/history/HistorySettings.h"

#include "util/StringUtils.h"

namespace quillery {

THistorySettings& HistorySettings() {
    static THistorySettings settings;
    return settings;
}

bool IsSoftwareBad(std::string_view name, const TNameList& badSoftware) {
    // An empty entry would occur in every name, so it is skipped.
    for (const std::string& entry : badSoftware)
        if (!entry.empty() && ContainsText(name, entry))
            return true;
    return false;
}

bool IsSoftwareBad(std::string_view name) {
    return IsSoftwareBad(name, HistorySettings().BadSoftware);
}

} // namespace quillery
