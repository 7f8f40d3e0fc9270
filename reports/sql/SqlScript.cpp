/*
 * Builds the script in one string: the creation script first, then an INSERT statement for each
 * row as ForEachSqlRow hands it over.
 */
#include "reports/sql/SqlScript.h"

#include "database/properties/ICPValueText.h"

namespace quillery {

std::string SqlScriptText(std::string_view creationScript, const TSqlRowSource& source,
                          const TSqlScriptOptions& options) {
    std::string script;
    // The terminator goes in before the split, as a custom one brings a line break of its own.
    for (const std::string& line : TextLines(ApplyTerminator(creationScript, options)))
        script += line + "\r\n";
    ForEachSqlRow(source, [&](const TSqlRow& row) { AppendInsertStatement(script, row, options); });
    return script;
}

} // namespace quillery
