// The SQL script export of the whole inventory: the creation script of "Templates\SQL.sql"
// followed by the INSERT statements, written with the configuration's options and filter.
#pragma once

#include "reports/sql/SqlScriptWriter.h"

#include <string>

namespace quillery {

struct TExportToSQLOptions;

// How the options of section "ExportToSQL" write dates and end statements.
TSqlScriptOptions SqlScriptOptions(const TExportToSQLOptions& options);

// Writes the script to the file (safely: nothing is replaced by a half-written script); a
// relative name lies in the program's folder. A failure has been shown through
// ShowInventoryError; false then.
bool ExportSqlScriptFile(const std::string& fileName);

} // namespace quillery
