// The INSERT statements of the SQL script export, written from the rows of the export tables.
#pragma once

#include "reports/sql/SqlTables.h"

#include <functional>
#include <string>
#include <string_view>

namespace quillery {

struct TSqlScriptOptions {
    // Writes a date-time value as an SQL literal, as the administrator chose it.
    std::function<std::string(double)> FormatDateTime;
    bool CustomSeparator = false;
    std::string Separator = "/";
};

// What ends a statement: ";", or with a custom separator other than ";" a line break followed
// by that separator.
std::string StatementTerminator(const TSqlScriptOptions& options);

// The creation script with each ";" replaced by the terminator.
std::string ApplyTerminator(std::string_view script, const TSqlScriptOptions& options);

// Appends one statement with CR LF line ends: an empty line, the INSERT line naming every
// column, the value lines indented by two spaces, and ")" with the terminator after the last.
// Texts go through SqlQuote, integers in decimal, NULL as NULL.
void AppendInsertStatement(std::string& script, const TSqlRow& row,
                           const TSqlScriptOptions& options);

} // namespace quillery
