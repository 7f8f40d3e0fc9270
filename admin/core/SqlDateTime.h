// The date-time literal of the SQL script export.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Without useCustom: the locale's short date and long time in single quotes. With useCustom:
// a quote character (single or double) that begins the format, and one that ends it, are
// written before and after the value, which the rest of the format gives as a pattern of
// FormatDateTimePattern with the locale's separators: "'yyyy-mm-dd hh:mm:ss'" gives
// '2003-12-20 14:05:09'.
std::string FormatSqlDateTime(bool useCustom, std::string_view format, double value);

} // namespace quillery
