// The rows of the fifteen export tables, made from the whole inventory in the order they are
// written, with their identifiers and counters; the script and the database export both walk
// them, so the two cannot drift apart.
#pragma once

#include "reports/sql/SqlTables.h"

#include <functional>

namespace quillery {

class TDepartments;
class TDeviceClassTable;
class TICPEditors;
class TInventoryDatas;
class TJournals;
struct THistorySettings;

struct TSqlRowSource {
    // Every record, loaded.
    TInventoryDatas& Records;
    const TDepartments& Departments;
    TDeviceClassTable& Classes;
    const TICPEditors& ComputerEditors;
    const TICPEditors& UserEditors;
    const TJournals& Journals;
    // When set, only the history events that pass these filters, in the groups that pass them.
    const THistorySettings* HistoryFilter = nullptr;
    // The rows as the database export sets them: a computer without a department has
    // department 0; processor count and speed both whenever the record has processor data; and
    // the user value counter also advances before the values of each user record.
    bool DatabaseVariant = false;
};

// Hands every row to the sink, table by table in the order of TSqlTable.
void ForEachSqlRow(const TSqlRowSource& source, const std::function<void(const TSqlRow&)>& sink);

} // namespace quillery
