// Date-time texts in the form of the program's locale: the display of update times and the
// reading of the dates that older data files kept in that form.
#pragma once

#include "util/DateTimeText.h"

#include <ctime>
#include <string>
#include <string_view>

namespace quillery {

// The fields as the C library's broken-down time, weekday included.
std::tm ToTm(const TDateTimeFields& fields);

// The locale's date followed by its time.
std::string FormatLocaleDateTime(double value);
// A date in the locale's order of day, month and year, separated by "/", "." or "-", optionally
// followed by hours:minutes[:seconds] and AM or PM; a two-digit year lies between 1969 and
// 2068. False for anything else.
bool TryParseLocaleDateTime(std::string_view text, double& value);

} // namespace quillery
