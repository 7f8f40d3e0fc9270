/*
 * Writes date-time values as text in the locale's form and reads such text back. Formatting
 * decodes a value into fields and walks a pattern run by run, the letter choosing the field and
 * the length of the run its form. Parsing moves a scanner over the text, three numbers first and
 * then an optional time. It takes only the order of day, month and year from the locale's short
 * date pattern, not its separators. The caller's value is set only once the whole text is used up
 * and the fields have passed their checks.
 */
#include "util/LocaleDateTime.h"

#include "util/DateTimeText.h"
#include "util/StringUtils.h"

#include <cstdio>

namespace quillery {

namespace {

// A cursor over a text it does not own, so the text must outlive it. Position moves only over what
// was matched and never passes the end, so a caller can try one alternative after another.
class TScanner {
public:
    explicit TScanner(std::string_view text) : Text(text) {}

    void SkipBlanks() {
        while (Position < Text.size() && Text[Position] == ' ')
            ++Position;
    }
    bool AtEnd() const { return Position == Text.size(); }
    bool Take(char c) {
        if (Position < Text.size() && Text[Position] == c) {
            ++Position;
            return true;
        }
        return false;
    }
    bool TakeOneOf(std::string_view characters) {
        if (Position < Text.size() && characters.find(Text[Position]) != std::string_view::npos) {
            ++Position;
            return true;
        }
        return false;
    }
    // Up to nine digits; false when there is none.
    bool Number(std::int32_t& value, std::size_t& digits) {
        value = 0;
        digits = 0;
        // Nine digits keep the value at 999999999 or below, which fits 32 bits; a tenth digit
        // stays unread.
        while (Position < Text.size() && digits < 9 && Text[Position] >= '0' &&
               Text[Position] <= '9') {
            value = value * 10 + (Text[Position++] - '0');
            ++digits;
        }
        return digits > 0;
    }
    bool Number(std::int32_t& value) {
        std::size_t digits = 0;
        return Number(value, digits);
    }
    bool TakeWord(std::string_view word) {
        // Near the end substr gives a shorter or empty piece, so "P" alone does not match "PM" and
        // Position stays where it was.
        if (!SameText(Text.substr(Position, word.size()), word))
            return false;
        Position += word.size();
        return true;
    }

private:
    std::string_view Text;
    std::size_t Position = 0;
};

// The width is a minimum filled with zeros: 7 in width 2 gives "07", while 123 in width 2 stays
// "123".
std::string Digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// One letter for the number alone, two or more for two digits at least.
int Width(std::size_t count) {
    return count >= 2 ? 2 : 1;
}

// Copies the text quoted at pattern[start] ("''" standing for a quote) and returns where the
// pattern goes on.
std::size_t CopyQuoted(std::string_view pattern, std::size_t start, std::string& result) {
    std::size_t i = start + 1;
    // A quote right after the opening one is the pair that stands for a single quote, not an empty
    // quoted text.
    if (i < pattern.size() && pattern[i] == '\'') {
        result += '\'';
        return i + 1;
    }
    while (i < pattern.size()) {
        if (pattern[i] == '\'') {
            // Inside quoted text a doubled quote is a character and does not end the text:
            // 'o''clock' gives o'clock.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                result += '\'';
                i += 2;
                continue;
            }
            return i + 1;
        }
        result += pattern[i++];
    }
    // Without a closing quote the rest of the pattern counts as quoted, and the caller's loop
    // ends.
    return i;
}

// Whether the pattern shows AM or PM outside its quoted texts.
bool HasDayPeriod(std::string_view pattern) {
    bool quoted = false;
    for (const char c : pattern) {
        // A doubled quote flips the flag twice, so it needs no case of its own.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'A' || c == 'a'))
            return true;
    }
    return false;
}

// Where day, month and year stand in the locale's short date (0 to 2).
void LocaleDateOrder(int& day, int& month, int& year) {
    // Collects each of the three letters where it first appears: "MM/dd/yy" gives "Mdy", so month
    // is 0, day 1 and year 2.
    std::string order;
    bool quoted = false;
    for (const char c : LocaleFormats().ShortDatePattern) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'd' || c == 'M' || c == 'y') &&
                 order.find(c) == std::string::npos)
            order += c;
    }
    // With a letter missing, find would give no position and the caller would index its parts out
    // of range, so month, day, year is assumed.
    if (order.size() != 3)
        order = "Mdy";
    day = static_cast<int>(order.find('d'));
    month = static_cast<int>(order.find('M'));
    year = static_cast<int>(order.find('y'));
}

// Fields that the text leaves out keep their values, so the caller sets them to zero beforehand.
// The upper limits of minute and second, and of an hour without AM or PM, are left to the caller's
// IsValidTime; milliseconds are not passed there and are checked here.
bool ReadTime(TScanner& scanner, TDateTimeFields& fields) {
    if (!scanner.Number(fields.Hour) || !scanner.Take(':') || !scanner.Number(fields.Minute))
        return false;
    if (scanner.Take(':')) {
        if (!scanner.Number(fields.Second))
            return false;
        if (scanner.Take('.') && !scanner.Number(fields.Millisecond))
            return false;
    }
    scanner.SkipBlanks();
    const bool morning = scanner.TakeWord("AM");
    const bool afternoon = !morning && scanner.TakeWord("PM");
    if (morning || afternoon) {
        // The range is checked before the conversion, which would turn 13 PM into a plausible 13.
        // The remainder makes 12 AM 0 and 12 PM 12, and 3 PM becomes 15.
        if (fields.Hour < 1 || fields.Hour > 12)
            return false;
        fields.Hour = fields.Hour % 12 + (afternoon ? 12 : 0);
    }
    return fields.Millisecond < 1000;
}

} // namespace

int WeekdayOf(const TDateTimeFields& fields) {
    // Day zero (1899-12-30) was a Saturday.
    const auto days =
        static_cast<long long>(EncodeDateTime({fields.Year, fields.Month, fields.Day, 0, 0, 0, 0}));
    // Day 0 gives 6, Saturday. The second remainder keeps earlier days from going negative: day -8
    // gives -2 at first, then 5, a Friday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

std::string FormatLocalePattern(std::string_view pattern, const TDateTimeFields& fields,
                                const TLocaleFormats& formats) {
    const bool twelveHours = HasDayPeriod(pattern);
    const auto weekday = static_cast<std::size_t>(WeekdayOf(fields));
    // Indexes the twelve month names from zero, so fields.Month must lie between 1 and 12.
    const auto month = static_cast<std::size_t>(fields.Month - 1);
    std::string result;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            i = CopyQuoted(pattern, i, result);
            continue;
        }
        // A run of the same letter is one field, so "dddd" is a single long day name and not two
        // day numbers.
        std::size_t count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c)
            ++count;
        switch (c) {
        case 'd':
            result += count <= 2   ? Digits(fields.Day, Width(count))
                      : count == 3 ? formats.ShortDayNames[weekday]
                                   : formats.LongDayNames[weekday];
            break;
        case 'M':
            result += count <= 2   ? Digits(fields.Month, Width(count))
                      : count == 3 ? formats.ShortMonthNames[month]
                                   : formats.LongMonthNames[month];
            break;
        case 'y':
            result += count <= 2 ? Digits(fields.Year % 100, 2) : Digits(fields.Year, 4);
            break;
        case 'H':
        case 'h': {
            // Maps hour 0 to 12, 12 to 12 and 13 to 1. "H" keeps the 24-hour form, and so does "h"
            // when the pattern shows no AM or PM, as the reader could not tell the halves of the
            // day apart.
            const int hour = c == 'h' && twelveHours ? (fields.Hour + 11) % 12 + 1 : fields.Hour;
            result += Digits(hour, Width(count));
            break;
        }
        case 'm':
            result += Digits(fields.Minute, Width(count));
            break;
        case 's':
            result += Digits(fields.Second, Width(count));
            break;
        case 'z':
            result += Digits(fields.Millisecond, count >= 3 ? 3 : 1);
            break;
        case 'A':
        case 'a': {
            const std::string& text = fields.Hour < 12 ? formats.AmText : formats.PmText;
            result += c == 'A' ? text : LowerCase(text);
            // "AP" and "ap" are one field, as "A" and "a" are.
            count =
                i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p') ? 2 : 1;
            break;
        }
        default:
            // Separators and unknown letters are copied as a whole run, since i then moves on by
            // count.
            result.append(count, c);
            break;
        }
        i += count;
    }
    return result;
}

std::string FormatLocaleDate(double value) {
    return FormatLocalePattern(LocaleFormats().ShortDatePattern, DecodeDateTime(value));
}

std::string FormatLocaleTime(double value) {
    return FormatLocalePattern(LocaleFormats().LongTimePattern, DecodeDateTime(value));
}

std::string FormatLocaleDateTime(double value) {
    return FormatLocaleDate(value) + " " + FormatLocaleTime(value);
}

bool TryParseLocaleDateTime(std::string_view text, double& value) {
    TScanner scanner(text);
    scanner.SkipBlanks();
    // The numbers are kept in the order of the text until the locale tells which is which; for a
    // "dMy" locale "31.12.2024" has its day in parts[0].
    std::int32_t parts[3] = {};
    std::size_t digits[3] = {};
    for (int i = 0; i < 3; ++i) {
        if ((i > 0 && !scanner.TakeOneOf("/.-")) || !scanner.Number(parts[i], digits[i]))
            return false;
    }
    int day = 0, month = 1, year = 2;
    LocaleDateOrder(day, month, year);
    TDateTimeFields fields;
    fields.Year = parts[year];
    // The digits typed decide, not the value: "68" becomes 2068 and "69" 1969, while "0068" stays
    // the year 68.
    if (digits[year] <= 2)
        fields.Year += fields.Year < 69 ? 2000 : 1900;
    fields.Month = parts[month];
    fields.Day = parts[day];
    fields.Hour = fields.Minute = fields.Second = fields.Millisecond = 0;
    scanner.SkipBlanks();
    if (!scanner.AtEnd() && !ReadTime(scanner, fields))
        return false;
    scanner.SkipBlanks();
    // Text left over after the date and time makes the whole parse fail, so a valid beginning is
    // not enough.
    if (!scanner.AtEnd() || !IsValidDate(fields.Year, fields.Month, fields.Day) ||
        !IsValidTime(fields.Hour, fields.Minute, fields.Second))
        return false;
    value = EncodeDateTime(fields);
    return true;
}

} // namespace quillery
