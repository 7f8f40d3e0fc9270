// The value lists of "Templates\List.htm": one line per computer of the report set with one
// value of it (user name, Windows, addresses, disk space, a performance or hardware summary).
#pragma once

#include "reports/html/ReportSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

inline constexpr std::string_view ValueListTemplate = "Templates\\List.htm";

// The kinds of value, in the order of the report menu's entries.
enum TMiscReportKind {
    mrUserName,       // 0
    mrWindows,        // 1
    mrWindowsTotal,   // 2: name and service pack
    mrCollectionTime, // 3
    mrIPAddresses,    // 4
    mrMACAddresses,   // 5
    mrDisplay,        // 6
    mrTotalSpace,     // 7
    mrFreeSpace,      // 8
    mrPerformance,    // 9
    mrGeneral,        // 10: the devices of the classes shown in computer reports
};
inline constexpr int MiscReportKinds = 11;

// The record's value of the kind, HTML-quoted (the summaries of 9 and 10 are HTML lines).
std::string MiscReportValue(const TInventoryData& record, int kind);

// The report's text from the template's text (its encoding already replaced): the item cut
// out, %REPORT_NAME% and %DATE% filled in the rest, and one item per record (%NAME% the host,
// %VALUE% the value) in place of "<!--INSERT_HERE-->". A failed cut or a missing insertion
// point fails with "Unable to parse template file".
Result<std::string> RenderMiscReport(std::string text, const TReportSet& records, int kind,
                                     std::string_view reportName, std::string_view date);

// The value list over the report set, dated now; none when the template cannot be read or cut
// (which is shown). The report's name is its menu entry's caption without "&" and "...".
std::optional<std::string> GenerateMiscReport(const TReportSet& records, int kind,
                                              std::string_view reportName);

} // namespace quillery
