// Date-time texts in the form of the program's locale (util/LocaleFormats.h): the display of
// update times and the reading of the dates that older data files kept in that form.
#pragma once

#include "util/DateTimeText.h"
#include "util/LocaleFormats.h"

#include <string>
#include <string_view>

namespace quillery {

// 0 for Sunday to 6 for Saturday.
int WeekdayOf(const TDateTimeFields& fields);

// The fields written after a pattern of the locale formats.
std::string FormatLocalePattern(std::string_view pattern, const TDateTimeFields& fields,
                                const TLocaleFormats& formats = LocaleFormats());
// The locale's short date, its long time, and the two joined by a blank.
std::string FormatLocaleDate(double value);
std::string FormatLocaleTime(double value);
std::string FormatLocaleDateTime(double value);
// A date in the order of day, month and year of the locale's short date, separated by "/", "."
// or "-", optionally followed by hours:minutes[:seconds] and AM or PM; a two-digit year lies
// between 1969 and 2068. False for anything else.
bool TryParseLocaleDateTime(std::string_view text, double& value);

} // namespace quillery
