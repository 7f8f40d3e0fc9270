/*
 * Takes the quotes off a custom format, formats the rest and puts them back.
 */
#include "admin/core/SqlDateTime.h"

#include "admin/core/DateTimePattern.h"
#include "util/LocaleDateTime.h"

namespace quillery {

namespace {

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

} // namespace

std::string FormatSqlDateTime(bool useCustom, std::string_view format, double value) {
    if (!useCustom)
        return "'" + FormatLocaleDateTime(value) + "'";
    std::string before, after;
    const bool opens = !format.empty() && IsQuote(format.front());
    // Both ends are judged before anything is cut: a format of one quote counts as both, and the
    // later empty check keeps remove_suffix from an empty view.
    const bool closes = !format.empty() && IsQuote(format.back());
    if (closes)
        after = format.back();
    if (opens) {
        before = format.front();
        format.remove_prefix(1);
    }
    if (closes && !format.empty())
        format.remove_suffix(1);
    return before + FormatDateTimePattern(format, value, LocaleSeparators()) + after;
}

} // namespace quillery
