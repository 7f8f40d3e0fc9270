// The whole inventory as the exports read it: the program's own records, departments,
// device classes and property definitions, with the history filter of the export when it is on.
#pragma once

#include "reports/sql/SqlRows.h"

namespace quillery {

// Every record loaded first; filtered selects HistorySettings() as the history filter.
TSqlRowSource ProgramExportSource(bool filtered);

} // namespace quillery
