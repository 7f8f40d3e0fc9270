/*
 * Writes a date-time value by walking a pattern from left to right, one run of equal letters, one
 * quoted text or one other character at a time. The only memory between steps is the last letter
 * seen, which decides whether an "m" means minutes or the month. Month and weekday names come from
 * the installed locale formats, whereas the separators are passed in by the caller, who can take
 * them from LocaleSeparators.
 */
#include "admin/core/DateTimePattern.h"

#include "util/DateTimeText.h"
#include "util/LocaleDateTime.h"
#include "util/StringUtils.h"

#include <cctype>
#include <cstdio>

namespace quillery {

namespace {

// The digits are a minimum width: 5 gives "05" with two digits and "5" with one, and 12 with one
// digit is still "12".
std::string Number(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

// The characters between the first two runs of digits.
std::string SeparatorOf(const std::string& text, const std::string& fallback) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t start = 0;
    while (start < text.size() && !isDigit(text[start]))
        ++start;
    while (start < text.size() && isDigit(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && !isDigit(text[end]))
        ++end;
    // "14:05:09" gives ":". Without a second run of digits the characters found are a suffix, not
    // a separator, and the fallback is used.
    return end > start && end < text.size() ? text.substr(start, end - start) : fallback;
}

} // namespace

TDateTimeSeparators LocaleSeparators() {
    const double sample = EncodeDateTime({2003, 12, 20, 14, 5, 9, 0});
    const TDateTimeSeparators defaults;
    return {SeparatorOf(FormatLocaleDate(sample), defaults.Date),
            SeparatorOf(FormatLocaleTime(sample), defaults.Time)};
}

std::string FormatDateTimePattern(std::string_view pattern, double value,
                                  const TDateTimeSeparators& separators) {
    const TDateTimeFields fields = DecodeDateTime(value);
    const TLocaleFormats& formats = LocaleFormats();
    // Months count from 1 in the fields, but the name tables are indexed from 0.
    const auto month = static_cast<std::size_t>(fields.Month - 1);
    const auto weekday = static_cast<std::size_t>(WeekdayOf(fields));
    std::string result;
    char lastLetter = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text. Quoted
            // text leaves lastLetter alone, so minutes are still recognised after it.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            result += pattern.substr(i + 1, end - i - 1);
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        const char letter = FoldAsciiChar(c);
        std::size_t count = 1;
        // Only pattern letters are grouped into runs; anything else is handled singly, so "//"
        // writes the separator twice.
        if (std::string_view("ymdhnsz").find(letter) != std::string_view::npos)
            while (i + count < pattern.size() && FoldAsciiChar(pattern[i + count]) == letter)
                ++count;
        const int digits = count >= 2 ? 2 : 1;
        switch (letter) {
        case 'y':
            // Three letters already give the full four-digit year.
            result += count <= 2 ? Number(fields.Year % 100, 2) : Number(fields.Year, 4);
            break;
        case 'm':
            if (lastLetter == 'h')
                result += Number(fields.Minute, digits);
            else if (count <= 2)
                result += Number(fields.Month, digits);
            else
                result +=
                    count == 3 ? formats.ShortMonthNames[month] : formats.LongMonthNames[month];
            break;
        case 'd':
            if (count <= 2)
                result += Number(fields.Day, digits);
            else
                result +=
                    count == 3 ? formats.ShortDayNames[weekday] : formats.LongDayNames[weekday];
            break;
        case 'h':
            result += Number(fields.Hour, digits);
            break;
        case 'n':
            result += Number(fields.Minute, digits);
            break;
        case 's':
            result += Number(fields.Second, digits);
            break;
        case 'z':
            // 7 milliseconds are "7" for "z" and "007" for two or more letters.
            result += Number(fields.Millisecond, count >= 2 ? 3 : 1);
            break;
        case '/':
            result += separators.Date;
            break;
        case ':':
            result += separators.Time;
            break;
        default:
            result += c;
            break;
        }
        // In "hh:mm" the colon is no letter, so "h" is still remembered and "mm" writes minutes.
        // Minutes written that way are remembered as "n", which makes a further "mm" the month
        // again.
        if (std::isalpha(static_cast<unsigned char>(c)))
            lastLetter = letter == 'm' && lastLetter == 'h' ? 'n' : letter;
        i += count;
    }
    return result;
}

} // namespace quillery
