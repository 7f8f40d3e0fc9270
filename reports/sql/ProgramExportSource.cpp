/*
 * Loads the records, then gathers references to the program's own tables in one row source, with a
 * history filter only on request.
 */
#include "reports/sql/ProgramExportSource.h"

#include "database/departments/Departments.h"
#include "database/history/HistorySettings.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/records/InventoryLoading.h"
#include "engine/DeviceClasses.h"

namespace quillery {

TSqlRowSource ProgramExportSource(bool filtered) {
    LoadInventoryDatas();
    // DatabaseVariant keeps its default of false; a caller that wants the database's rows sets it
    // afterwards.
    TSqlRowSource source{InventoryDatas(),  Departments(), DeviceClassTable(),
                         ComputerEditors(), UserEditors(), Journals()};
    if (filtered)
        source.HistoryFilter = &HistorySettings();
    return source;
}

} // namespace quillery
