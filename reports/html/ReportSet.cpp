/*
 * Sets a selection flag on each record and later collects the flagged ones; that flag is the only
 * state the two steps share.
 */
#include "reports/html/ReportSet.h"

namespace quillery {

void MarkReportSet(TInventoryDatas& datas, const TDepartments& departments,
                   const TDepartment* department) {
    for (const auto& record : datas)
        record->Selected =
            !department || departments.FindByHostName(record->Inventory->HostName) == department;
}

// The pointers own nothing, so the set must not outlive the records.
TReportSet SelectedRecords(const TInventoryDatas& datas) {
    TReportSet set;
    for (const auto& record : datas)
        if (record->Selected)
            set.push_back(record.get());
    return set;
}

} // namespace quillery
