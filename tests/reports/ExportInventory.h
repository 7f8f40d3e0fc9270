// The inventory every export's tests write: two computers, "pc-1" of the department "O'Neil's"
// with everything (a 3-line property, a user and a journal record with values, a history event
// of an alias class) and "pc-2" of no department without processor data or memory.
#pragma once

#include "database/departments/Departments.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "reports/sql/SqlRows.h"
#include "reports/sql/SqlScriptWriter.h"

#include <map>
#include <string>

namespace quillery::test_support {

class TExportInventory {
public:
    TExportInventory();

    TInventoryData& Add(const std::string& host);
    TSqlRowSource Source() {
        return {Records, Departments, Classes, ComputerEditors, UserEditors, Journals};
    }

    TDeviceClassTable Classes;
    TDepartments Departments;
    TICPEditors ComputerEditors, UserEditors;
    TJournals Journals;
    TInventoryDatas Records;
};

// Script options whose date-times are the 19-character text in single quotes.
TSqlScriptOptions ExportScriptOptions(bool customSeparator = false, std::string separator = "/");

// The rows each export table holds for that inventory.
const std::map<std::string, int>& ExportInventoryTableCounts();

} // namespace quillery::test_support
