/*
 * Writes the script's statements: a row becomes an INSERT that names the columns of its table's
 * definition and lists the row's values as SQL text. Names and values come from separate lists, so
 * a row must carry one value per column in the same order. Creation script and INSERT statements
 * share one terminator.
 */
#include "reports/sql/SqlScriptWriter.h"

#include "reports/sql/SqlQuote.h"

#include <type_traits>

namespace quillery {

namespace {

std::string ValueText(const TSqlValue& value, const TSqlScriptOptions& options) {
    return std::visit(
        [&options](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "NULL";
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return SqlQuote(v);
            else
                return options.FormatDateTime(v.Value);
        },
        value);
}

} // namespace

std::string StatementTerminator(const TSqlScriptOptions& options) {
    // A custom separator stands on a line of its own behind the statement; a custom ";" is treated
    // like the default and stays on the statement's line.
    if (options.CustomSeparator && options.Separator != ";")
        return "\r\n" + options.Separator;
    return ";";
}

std::string ApplyTerminator(std::string_view script, const TSqlScriptOptions& options) {
    const std::string terminator = StatementTerminator(options);
    std::string result;
    result.reserve(script.size());
    for (const char c : script) {
        if (c == ';')
            result += terminator;
        else
            result += c;
    }
    return result;
}

void AppendInsertStatement(std::string& script, const TSqlRow& row,
                           const TSqlScriptOptions& options) {
    const TSqlTableDef& def = SqlTableDef(row.Table);
    script += "\r\nINSERT INTO ";
    script += def.Name;
    script += " (";
    for (std::size_t i = 0; i < def.Columns.size(); ++i) {
        if (i > 0)
            script += ", ";
        script += def.Columns[i].Name;
    }
    script += ") VALUES (\r\n  ";
    for (std::size_t i = 0; i < row.Values.size(); ++i) {
        // With FirstLineValues of 2 and four values, the first two share a line and the third and
        // fourth get one each.
        if (i > 0)
            script += i < def.FirstLineValues ? ", " : ",\r\n  ";
        script += ValueText(row.Values[i], options);
    }
    script += ")" + StatementTerminator(options) + "\r\n";
}

} // namespace quillery
