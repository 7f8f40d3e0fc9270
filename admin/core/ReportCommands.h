// The list reports and value lists of the report menu, by the name of their menu item and by
// the name the headless report switch gives them, and how each one is made.
#pragma once

#include "reports/html/ReportSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TListReportItem {
    // The menu item's frozen name ("menuRepUserName").
    std::string_view ItemName;
    // The name of "/report:" ("username").
    std::string_view SwitchName;
    // The report's name where no menu caption gives one (the headless switch).
    std::string_view ReportName;
    // A value list's kind (0 to 10), or -1 for a software report.
    int MiscKind = -1;
    bool WithOwners = false;
    bool UndesirableOnly = false;
};

// In the order of the menu: the eleven value lists, then the three software reports.
const std::vector<TListReportItem>& ListReportItems();
// By the switch's name, ignoring case; none for another name.
const TListReportItem* FindListReport(std::string_view switchName);

// The report's text over the set; none when its template failed (which is shown).
std::optional<std::string> MakeListReport(const TListReportItem& item, const TReportSet& records,
                                          std::string_view reportName);

// Marks the records of the department's reports: exactly those whose host the department
// holds, or with none, those outside every department.
void MarkDepartmentReportSet(TInventoryDatas& datas, const TDepartments& departments,
                             const TDepartment* department);

// A menu caption as a report's name: every "&" and every "..." removed.
std::string ReportNameOfCaption(std::string_view caption);

} // namespace quillery
