// Locale formats for the tests: the forms the front end reads for en_US and de_DE, and a scope
// that installs formats into the program and puts the previous ones back.
#pragma once

#include "util/LocaleFormats.h"

namespace quillery::test_support {

inline TLocaleFormats EnglishFormats() {
    TLocaleFormats formats;
    formats.GroupSeparator = ",";
    formats.ShortDatePattern = "M/d/yy";
    formats.LongTimePattern = "h:mm:ss AP";
    return formats;
}

inline TLocaleFormats GermanFormats() {
    TLocaleFormats formats;
    formats.DecimalSeparator = ",";
    formats.GroupSeparator = ".";
    formats.ShortDatePattern = "dd.MM.yy";
    formats.LongTimePattern = "HH:mm:ss";
    formats.ShortMonthNames = {"Jan.", "Feb.", "März",  "Apr.", "Mai",  "Juni",
                               "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
    formats.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    formats.ShortDayNames = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
    formats.LongDayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                            "Donnerstag", "Freitag", "Samstag"};
    return formats;
}

class TInstalledFormats {
public:
    explicit TInstalledFormats(const TLocaleFormats& formats) : Previous(LocaleFormats()) {
        InstallLocaleFormats(formats);
    }
    ~TInstalledFormats() { InstallLocaleFormats(Previous); }
    TInstalledFormats(const TInstalledFormats&) = delete;
    TInstalledFormats& operator=(const TInstalledFormats&) = delete;

private:
    TLocaleFormats Previous;
};

} // namespace quillery::test_support
