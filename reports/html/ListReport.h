// The list reports of "Templates\Report.htm": every distinct device name of a device class, or
// every distinct software name, with how many computers have it and, with owners, which.
#pragma once

#include "engine/DeviceClasses.h"
#include "reports/html/ReportSet.h"
#include "reports/templates/ParseTemplate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

inline constexpr std::string_view ListReportTemplate = "Templates\\Report.htm";

// One name found on one computer.
struct TListEntry {
    std::string_view Name;
    std::string_view HostName;
};

// The entries of the report set, in list order: every device of the class (two identical
// devices give two entries); or the Windows name when not empty, then every software name,
// with undesirableOnly only the names the undesirable-software list accepts.
std::vector<TListEntry> HardwareEntries(const TReportSet& records, const TDeviceClass& deviceClass);
std::vector<TListEntry> SoftwareEntries(const TReportSet& records, bool undesirableOnly);

// The report's text: the entries sorted by name ignoring case (stable, in the shared order),
// grouped by equal names ignoring case, each group named after its first entry with its count
// and, with owners, one subitem per entry with its host name, the hosts sorted the same way.
// Every part of the template gets its own tokens (%REPORT_NAME%, %DATE%, %TOTAL% everywhere;
// %NAME% and %COUNT% in the item; %HOST_NAME% in the subitem), values HTML-quoted and never
// searched again.
std::string RenderListReport(const TParsedTemplate& parts, const std::vector<TListEntry>& entries,
                             bool withOwners, std::string_view reportName, std::string_view date);

// The report over the report set from "Templates\Report.htm", dated now; none when the
// template cannot be read or cut (which is shown).
std::optional<std::string> GenerateReport(const TReportSet& records, bool byHardware,
                                          const TDeviceClass* deviceClass, bool withOwners,
                                          bool undesirableOnly);
// The class's devices with owners, named after the class's caption.
std::optional<std::string> GenerateHardwareReport(const TReportSet& records,
                                                  const TDeviceClass& deviceClass);
// "Software Licenses Total" (no owners), "Software Owners" or "Undesirable Software".
std::optional<std::string> GenerateSoftwareReport(const TReportSet& records, bool withOwners,
                                                  bool undesirableOnly);

// The current date and time as reports show it: the locale's date and time.
std::string ReportDateText();

} // namespace quillery
