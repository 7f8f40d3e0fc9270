// Date-time values as the data files and exports keep them (days since 1899-12-30 in local
// time, the fraction being the time of day) and their fixed 19-character text
// "YYYY-MM-DD hh:mm:ss".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

struct TDateTimeFields {
    std::int32_t Year = 1899;
    std::int32_t Month = 12;
    std::int32_t Day = 30;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
    std::int32_t Millisecond = 0;
};

bool IsValidDate(std::int32_t year, std::int32_t month, std::int32_t day);
bool IsValidTime(std::int32_t hour, std::int32_t minute, std::int32_t second);
// The fields must be valid.
double EncodeDateTime(const TDateTimeFields& fields);
TDateTimeFields DecodeDateTime(double value);
// The local date and time of this moment.
double NowDateTime();

// "YYYY-MM-DD", "hh:mm:ss" and the two joined by a blank.
std::string DateToText(double value);
std::string TimeToText(double value);
std::string DateTimeToText(double value);
// A text that is not 19 characters long gives this moment. A field that is not a number takes
// this moment's field; an invalid date takes today, an invalid time the time of this moment.
double TextToDateTime(std::string_view text);
// "YYYY-MM-DD" as a date at midnight. A text that is not 10 characters long, or whose fields
// (a field that is not a number taking today's) make no valid date, gives this moment.
double TextToDate(std::string_view text);
// "hh:mm:ss" as a time of day (no date). A text that is not 8 characters long, or whose fields
// (a field that is not a number taking this moment's) make no valid time, gives this moment.
double TextToTime(std::string_view text);

} // namespace quillery
