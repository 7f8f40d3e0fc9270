// The whole inventory as the exports read it: the program's own records, departments,
// device classes and property definitions, with the history filter of the export when it is on.
#pragma once

#include "reports/sql/SqlRows.h"

#include <string_view>

namespace quillery {

// The administrator's creation script of the export tables, under the program's folder: the
// script export copies it, the database export runs it.
inline constexpr std::string_view SqlTemplateName = "Templates\\SQL.sql";

// Every record loaded first; filtered selects HistorySettings() as the history filter.
TSqlRowSource ProgramExportSource(bool filtered);

} // namespace quillery
