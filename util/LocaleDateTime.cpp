#include "util/LocaleDateTime.h"

#include "util/DateTimeText.h"
#include "util/StringUtils.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace quillery {

namespace {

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
        if (!SameText(Text.substr(Position, word.size()), word))
            return false;
        Position += word.size();
        return true;
    }

private:
    std::string_view Text;
    std::size_t Position = 0;
};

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
        if (fields.Hour < 1 || fields.Hour > 12)
            return false;
        fields.Hour = fields.Hour % 12 + (afternoon ? 12 : 0);
    }
    return fields.Millisecond < 1000;
}

} // namespace

std::tm ToTm(const TDateTimeFields& fields) {
    std::tm moment{};
    moment.tm_year = fields.Year - 1900;
    moment.tm_mon = fields.Month - 1;
    moment.tm_mday = fields.Day;
    moment.tm_hour = fields.Hour;
    moment.tm_min = fields.Minute;
    moment.tm_sec = fields.Second;
    // Weekday of the proleptic Gregorian calendar; day zero (1899-12-30) was a Saturday.
    const auto days =
        static_cast<long long>(EncodeDateTime({fields.Year, fields.Month, fields.Day, 0, 0, 0, 0}));
    moment.tm_wday = static_cast<int>(((days + 6) % 7 + 7) % 7);
    return moment;
}

std::string FormatLocaleDateTime(double value) {
    const std::tm moment = ToTm(DecodeDateTime(value));
    std::ostringstream text;
    text.imbue(std::locale());
    text << std::put_time(&moment, "%x %X");
    return text.str();
}

bool TryParseLocaleDateTime(std::string_view text, double& value) {
    TScanner scanner(text);
    scanner.SkipBlanks();
    std::int32_t parts[3] = {};
    std::size_t digits[3] = {};
    for (int i = 0; i < 3; ++i) {
        if ((i > 0 && !scanner.TakeOneOf("/.-")) || !scanner.Number(parts[i], digits[i]))
            return false;
    }
    int day = 0, month = 1, year = 2;
    switch (std::use_facet<std::time_get<char>>(std::locale()).date_order()) {
    case std::time_base::dmy:
        day = 0, month = 1, year = 2;
        break;
    case std::time_base::ymd:
        year = 0, month = 1, day = 2;
        break;
    case std::time_base::ydm:
        year = 0, day = 1, month = 2;
        break;
    default:
        month = 0, day = 1, year = 2;
        break;
    }
    TDateTimeFields fields;
    fields.Year = parts[year];
    if (digits[year] <= 2)
        fields.Year += fields.Year < 69 ? 2000 : 1900;
    fields.Month = parts[month];
    fields.Day = parts[day];
    fields.Hour = fields.Minute = fields.Second = fields.Millisecond = 0;
    scanner.SkipBlanks();
    if (!scanner.AtEnd() && !ReadTime(scanner, fields))
        return false;
    scanner.SkipBlanks();
    if (!scanner.AtEnd() || !IsValidDate(fields.Year, fields.Month, fields.Day) ||
        !IsValidTime(fields.Hour, fields.Minute, fields.Second))
        return false;
    value = EncodeDateTime(fields);
    return true;
}

} // namespace quillery
