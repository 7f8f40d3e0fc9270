// Writing the rows of the fifteen export tables into a database after running the creation
// script there: the part of the database export that needs no program state.
#pragma once

#include "reports/database/DatabaseExport.h"
#include "reports/sql/SqlRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TDatabaseTarget {
    // Never written to a trace, a log or an error text: it may hold a password.
    std::string ConnectionString;
    // Seconds; 0 leaves the driver's own.
    int LoginTimeout = 30;
    int QueryTimeout = 60;
};

// The creation script's statements: split at every ";", each trimmed of the characters with
// codes up to 32 except 31 at both ends, empty ones dropped.
std::vector<std::string> CreationStatements(std::string_view script);

// Connects, runs the creation script (a failing "drop " statement is ignored) and writes every
// table, one transaction each. Failures are shown through ShowInventoryError; a stop shows
// nothing and keeps what was written.
TDatabaseExportResult WriteInventoryToDatabase(const TDatabaseTarget& target,
                                               std::string_view creationScript,
                                               const TSqlRowSource& source,
                                               TDatabaseExportProgress& progress);

} // namespace quillery
