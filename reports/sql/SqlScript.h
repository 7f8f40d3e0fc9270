// The whole SQL script of the export: the administrator's creation script followed by one
// INSERT statement per row of the export tables.
#pragma once

#include "reports/sql/SqlRows.h"
#include "reports/sql/SqlScriptWriter.h"

#include <string>
#include <string_view>

namespace quillery {

// Every line ends with CR LF; each ";" of the creation script becomes the terminator.
std::string SqlScriptText(std::string_view creationScript, const TSqlRowSource& source,
                          const TSqlScriptOptions& options);

} // namespace quillery
