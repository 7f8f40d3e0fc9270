// How the user's locale writes numbers, dates and times for the user to read. The front end
// installs it once at start-up; until then, and for a program without a locale, the C locale's
// forms hold. The files the system writes never use it.
#pragma once

#include <array>
#include <string>

namespace quillery {

struct TLocaleFormats {
    std::string DecimalSeparator = ".";
    // Empty when the locale does not group digits, as the C locale.
    std::string GroupSeparator;
    // Digits in the group next to the decimal separator, and in each group further left.
    int GroupSize = 3;
    int HigherGroupSize = 3;
    // An integer part is grouped from GroupSize + MinimumGroupingDigits digits on.
    int MinimumGroupingDigits = 1;

    // Patterns: d dd (day), ddd dddd (its short and long name), M MM (month), MMM MMMM (its
    // names), yy yyyy (year), H HH (hour), h hh (hour of 12 when the pattern has AP), m mm, s ss,
    // z zzz (milliseconds), AP A ap a (AmText or PmText, upper or lower case), 'quoted text'
    // ('' a quote); anything else is copied.
    std::string ShortDatePattern = "MM/dd/yy";
    std::string LongTimePattern = "HH:mm:ss";
    std::string AmText = "AM";
    std::string PmText = "PM";
    std::array<std::string, 12> ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
    // Sunday first.
    std::array<std::string, 7> ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
};

// Installed before the program starts its other threads; they only read it.
void InstallLocaleFormats(const TLocaleFormats& formats);
const TLocaleFormats& LocaleFormats();

// The number rounded to the decimals, with the locale's decimal separator and digit grouping,
// e.g. "1,274.00" (en_US), "1.274,00" (de_DE), "1274.00" (C).
std::string FormatLocaleNumber(double value, int decimals,
                               const TLocaleFormats& formats = LocaleFormats());

} // namespace quillery
