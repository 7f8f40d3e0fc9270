// The computers a list report or value list covers: the records marked Selected, which the
// main window marks just before it makes the report.
#pragma once

#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"

#include <vector>

namespace quillery {

using TReportSet = std::vector<const TInventoryData*>;

// Marks every loaded record, or, given a department, exactly the records that belong to it
// (their host's first department is that one).
void MarkReportSet(TInventoryDatas& datas, const TDepartments& departments,
                   const TDepartment* department);

// The marked records in the order of the list.
TReportSet SelectedRecords(const TInventoryDatas& datas);

} // namespace quillery
