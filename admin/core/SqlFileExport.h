// The SQL script export of the whole inventory: the creation script of "Templates\SQL.sql"
// followed by the INSERT statements, written with the configuration's options and filter.
#pragma once

#include <string>

namespace quillery {

// Writes the script to the file (safely: nothing is replaced by a half-written script). A
// failure has been shown through ShowInventoryError; false then.
bool ExportSqlScriptFile(const std::string& fileName);

} // namespace quillery
