// Date-time values written after a pattern of the usual pattern letters, as the custom
// date-time format of the SQL export uses them.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// The separators a pattern's "/" and ":" stand for.
struct TDateTimeSeparators {
    std::string Date = "/";
    std::string Time = ":";
};

// The separators of the program's locale, as its short date and long time show them.
TDateTimeSeparators LocaleSeparators();

// Pattern letters, in either case: "yyyy" the year and "yy" (or "y") its last two digits;
// "m"/"mm" the month, or the minutes when the last letter before was an hour, "mmm"/"mmmm" the
// month's short or long name; "d"/"dd" the day, "ddd"/"dddd" the weekday's short or long name;
// "h"/"hh" the hour (24-hour clock), "n"/"nn" the minutes, "s"/"ss" the seconds, "z"/"zzz" the
// milliseconds; doubled letters with a leading zero. "/" and ":" are the separators; text in
// single or double quotes is copied without them; any other character is copied.
std::string FormatDateTimePattern(std::string_view pattern, double value,
                                  const TDateTimeSeparators& separators);

} // namespace quillery
