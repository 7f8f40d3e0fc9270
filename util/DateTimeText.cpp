/*
 * Converts between day-count values, calendar fields and fixed-width text. Encoding and decoding
 * go through a pair of integer calendar routines that count from 1970-01-01, shifted by DayZero to
 * the format's own start. The text writers decode a value first; the text readers cut fields at
 * fixed positions, fill gaps from the current moment, check ranges and only then encode. The one
 * piece of shared mutable state is the lock around the local time call.
 */
#include "util/DateTimeText.h"

#include "util/StringUtils.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace quillery {

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before.
    year -= month <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to get a floored
    // 400-year era: -1 gives -400 / 400 = -1, which keeps yearOfEra within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // The 153 term gives the days before a month counted from March: April is 1, so (153 + 2) / 5
    // = 31, the length of March.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil; it sets the date fields and leaves the time fields alone.
void CivilFromDays(std::int64_t days, TDateTimeFields& fields) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that dividing by 365 holds at the edges: the last day of an era,
    // 146096, becomes 145999 and gives year 399, not 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0, March 31, and day 31 gives 157 / 153 =
    // 1, April 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthIndex + (monthIndex < 10 ? 3 : -9);
    fields.Day = static_cast<std::int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    fields.Month = static_cast<std::int32_t>(month);
    fields.Year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2));
}

// Constant, so that values encoded while other files initialise their statics are right.
constexpr std::int64_t DayZero = DaysFromCivil(1899, 12, 30);

std::string TwoDigits(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

std::int32_t FieldOr(std::string_view text, std::int32_t fallback) {
    std::int32_t value = 0;
    return TryParseInt(text, value) ? value : fallback;
}

} // namespace

bool IsValidDate(std::int32_t year, std::int32_t month, std::int32_t day) {
    static constexpr std::int32_t Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes Lengths. The year limits keep dates within the
    // four digits of the text form.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValidTime(std::int32_t hour, std::int32_t minute, std::int32_t second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

double EncodeDateTime(const TDateTimeFields& fields) {
    const auto days =
        static_cast<double>(DaysFromCivil(fields.Year, fields.Month, fields.Day) - DayZero);
    const double time =
        static_cast<double>(((fields.Hour * 60 + fields.Minute) * 60 + fields.Second) * 1000 +
                            fields.Millisecond) /
        static_cast<double>(MillisecondsPerDay);
    // Before day zero the time of day still counts away from the date, as the format has it.
    return days < 0 ? days - time : days + time;
}

TDateTimeFields DecodeDateTime(double value) {
    std::int64_t days = static_cast<std::int64_t>(std::trunc(value));
    std::int64_t milliseconds = std::llround(std::fabs(value - std::trunc(value)) *
                                             static_cast<double>(MillisecondsPerDay));
    // Rounding to whole milliseconds can reach a full day: 1.9999999999 rounds to 86,400,000,
    // which becomes day 2 at 00:00:00 rather than hour 24.
    if (milliseconds >= MillisecondsPerDay) {
        milliseconds -= MillisecondsPerDay;
        days += value < 0 ? -1 : 1;
    }
    TDateTimeFields fields;
    CivilFromDays(days + DayZero, fields);
    fields.Millisecond = static_cast<std::int32_t>(milliseconds % 1000);
    fields.Second = static_cast<std::int32_t>(milliseconds / 1000 % 60);
    fields.Minute = static_cast<std::int32_t>(milliseconds / 60'000 % 60);
    fields.Hour = static_cast<std::int32_t>(milliseconds / 3'600'000);
    return fields;
}

double NowDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    static std::mutex LocalTimeLock;
    std::tm local{};
    {
        // localtime returns a pointer to storage that later calls may overwrite, so the result is
        // copied out while the lock is held.
        const std::lock_guard<std::mutex> lock(LocalTimeLock);
        local = *std::localtime(&seconds);
    }
    TDateTimeFields fields;
    fields.Year = local.tm_year + 1900;
    fields.Month = local.tm_mon + 1;
    fields.Day = local.tm_mday;
    fields.Hour = local.tm_hour;
    fields.Minute = local.tm_min;
    // A leap second reads as the last second of its minute.
    fields.Second = local.tm_sec < 60 ? local.tm_sec : 59;
    fields.Millisecond = static_cast<std::int32_t>(milliseconds < 0 ? 0 : milliseconds);
    return EncodeDateTime(fields);
}

std::string DateToText(double value) {
    const TDateTimeFields fields = DecodeDateTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-", static_cast<int>(fields.Year));
    return text + TwoDigits(fields.Month) + "-" + TwoDigits(fields.Day);
}

// Milliseconds are dropped, not rounded, so 23:59:59.999 reads 23:59:59.
std::string TimeToText(double value) {
    const TDateTimeFields fields = DecodeDateTime(value);
    return TwoDigits(fields.Hour) + ":" + TwoDigits(fields.Minute) + ":" + TwoDigits(fields.Second);
}

std::string DateTimeToText(double value) {
    return DateToText(value) + " " + TimeToText(value);
}

double TextToDateTime(std::string_view text) {
    const double now = NowDateTime();
    if (text.size() != 19)
        return now;
    // The fallback fields come from the same reading of the clock, so they cannot straddle a
    // change of minute or day.
    const TDateTimeFields current = DecodeDateTime(now);
    TDateTimeFields fields;
    fields.Year = FieldOr(text.substr(0, 4), current.Year);
    fields.Month = FieldOr(text.substr(5, 2), current.Month);
    fields.Day = FieldOr(text.substr(8, 2), current.Day);
    fields.Hour = FieldOr(text.substr(11, 2), current.Hour);
    fields.Minute = FieldOr(text.substr(14, 2), current.Minute);
    fields.Second = FieldOr(text.substr(17, 2), current.Second);
    // The date is replaced as a whole, after the fallbacks are in: "2023-02-29 10:00:00" becomes
    // today at 10:00:00. The separators are not looked at.
    if (!IsValidDate(fields.Year, fields.Month, fields.Day)) {
        fields.Year = current.Year;
        fields.Month = current.Month;
        fields.Day = current.Day;
    }
    if (!IsValidTime(fields.Hour, fields.Minute, fields.Second)) {
        fields.Hour = current.Hour;
        fields.Minute = current.Minute;
        fields.Second = current.Second;
    }
    return EncodeDateTime(fields);
}

double TextToDate(std::string_view text) {
    const double now = NowDateTime();
    if (text.size() != 10)
        return now;
    const TDateTimeFields current = DecodeDateTime(now);
    TDateTimeFields fields;
    fields.Year = FieldOr(text.substr(0, 4), current.Year);
    fields.Month = FieldOr(text.substr(5, 2), current.Month);
    fields.Day = FieldOr(text.substr(8, 2), current.Day);
    if (!IsValidDate(fields.Year, fields.Month, fields.Day))
        return now;
    // The time fields keep their zero defaults, so the result is a whole number: "1899-12-31"
    // gives 1.0.
    return EncodeDateTime(fields);
}

double TextToTime(std::string_view text) {
    const double now = NowDateTime();
    if (text.size() != 8)
        return now;
    const TDateTimeFields current = DecodeDateTime(now);
    TDateTimeFields fields;
    fields.Hour = FieldOr(text.substr(0, 2), current.Hour);
    fields.Minute = FieldOr(text.substr(3, 2), current.Minute);
    fields.Second = FieldOr(text.substr(6, 2), current.Second);
    if (!IsValidTime(fields.Hour, fields.Minute, fields.Second))
        return now;
    // The date fields keep their defaults, which are day zero, so only the fraction remains:
    // "06:00:00" gives 0.25.
    return EncodeDateTime(fields);
}

} // namespace quillery
