/*
 * Checks combined date and time values in three forms: calendar fields, a count of days as a
 * double, and text. The fixed text form is tested in both directions, then the reading and writing
 * that follow the locale. Tests on the LocaleDateTime fixture start from default formats; some
 * install others on top for the length of one case. DateTimeToText serves as the common yardstick
 * for parsed values, because its output does not depend on the locale.
 */
#include "util/DateTimeText.h"
#include "support/InstalledFormats.h"
#include "util/LocaleDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TDateTimeFields Fields(std::int32_t year, std::int32_t month, std::int32_t day,
                       std::int32_t hour = 0, std::int32_t minute = 0, std::int32_t second = 0) {
    TDateTimeFields fields;
    fields.Year = year;
    fields.Month = month;
    fields.Day = day;
    fields.Hour = hour;
    fields.Minute = minute;
    fields.Second = second;
    return fields;
}

// One moment written three ways: as fields, as the day count and as text. Each row is run as a
// test of its own.
struct TDayCase {
    std::int32_t Year, Month, Day, Hour, Minute, Second;
    double Value;
    const char* Text;
};

class DateTimeValue : public ::testing::TestWithParam<TDayCase> {};

TEST_P(DateTimeValue, CountsDaysFromTheEndOf1899) {
    const TDayCase& c = GetParam();
    const double value = EncodeDateTime(Fields(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second));
    EXPECT_DOUBLE_EQ(value, c.Value);
    EXPECT_EQ(DateTimeToText(value), c.Text);
    // Decoding starts from the computed value, so a rounding slip in either direction would show
    // up in the fields.
    const TDateTimeFields back = DecodeDateTime(value);
    EXPECT_EQ(back.Year, c.Year);
    EXPECT_EQ(back.Month, c.Month);
    EXPECT_EQ(back.Day, c.Day);
    EXPECT_EQ(back.Hour, c.Hour);
    EXPECT_EQ(back.Minute, c.Minute);
    EXPECT_EQ(back.Second, c.Second);
}

// Whole numbers are days from 1899-12-30 and the fraction is the time of day: 18:00 is .75. Before
// day zero the fraction still runs forward: -1.25 is day -1 plus a quarter of a day, 06:00 on
// December 29. Rounding down first would give 18:00 on December 28. The last row must not round up
// into the next year.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeValue,
    ::testing::Values(TDayCase{1899, 12, 30, 0, 0, 0, 0.0, "1899-12-30 00:00:00"},
                      TDayCase{1900, 1, 1, 0, 0, 0, 2.0, "1900-01-01 00:00:00"},
                      TDayCase{2000, 1, 1, 18, 0, 0, 36526.75, "2000-01-01 18:00:00"},
                      TDayCase{2003, 12, 20, 12, 0, 0, 37975.5, "2003-12-20 12:00:00"},
                      TDayCase{1899, 12, 29, 6, 0, 0, -1.25, "1899-12-29 06:00:00"},
                      TDayCase{1600, 3, 1, 0, 0, 0, -109511.0, "1600-03-01 00:00:00"},
                      TDayCase{9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0,
                               "9999-12-31 23:59:59"}));

TEST(DateTimeText, ReadsWhatItWrites) {
    for (const char* text : {"2003-12-20 14:05:09", "1999-02-28 00:00:00", "2024-02-29 23:59:59"})
        EXPECT_EQ(DateTimeToText(TextToDateTime(text)), text);
}

TEST(DateTimeText, AnInvalidDateKeepsTheTimeAndAnInvalidTimeKeepsTheDate) {
    // The two halves are judged separately. Only the valid half is compared, because what replaces
    // the other one depends on when the test runs.
    EXPECT_EQ(TimeToText(TextToDateTime("2003-13-20 14:05:09")), "14:05:09");
    EXPECT_EQ(TimeToText(TextToDateTime("2003-02-30 14:05:09")), "14:05:09");
    EXPECT_EQ(DateToText(TextToDateTime("2003-12-20 25:05:09")), "2003-12-20");
    EXPECT_EQ(DateToText(TextToDateTime("2003-12-20 14:60:09")), "2003-12-20");
}

TEST(DateTimeText, AFieldThatIsNoNumberTakesTodaysField) {
    // Month, day and time are whole and valid in any year.
    EXPECT_EQ(DateTimeToText(TextToDateTime("20x3-12-20 14:05:09")).substr(4), "-12-20 14:05:09");
}

// GoogleTest makes a new fixture object for each test, so the default formats are installed before
// the body runs and released after it.
class LocaleDateTime : public ::testing::Test {
protected:
    test_support::TInstalledFormats Installed{TLocaleFormats()};
};

TEST_F(LocaleDateTime, ReadsTheFormsOlderFilesKept) {
    struct TCase {
        const char* Text;
        const char* Expected;
    };
    // The default short date puts the month first. The rows also show what may vary: the
    // separator, a two-digit year (03 is 2003), missing seconds or a missing time (both zero), am
    // and pm in either case, and blanks around the text. 12 am is hour 0.
    for (const TCase& c : {TCase{"12/20/2003 14:05:09", "2003-12-20 14:05:09"},
                           TCase{"12/20/03 2:05 PM", "2003-12-20 14:05:00"},
                           TCase{"12.20.1998 12:00:00 am", "1998-12-20 00:00:00"},
                           TCase{" 1-2-2004 ", "2004-01-02 00:00:00"}}) {
        double value = 0;
        ASSERT_TRUE(TryParseLocaleDateTime(c.Text, value)) << c.Text;
        EXPECT_EQ(DateTimeToText(value), c.Expected) << c.Text;
    }
}

TEST_F(LocaleDateTime, RejectsWhatIsNoDate) {
    // Among these are a month 13, an hour 24, an hour 13 with PM, a missing year, text after the
    // time, and a year-first date while the locale puts the month first.
    for (const char* text :
         {"", "yesterday", "13/20/2003", "12/20/2003 24:00", "12/20/2003 13:00 PM", "12/20",
          "12/20/2003 14:05:09 later", "2003-12-20 14:05:09"}) {
        // The 7 is a marker: a failed parse must leave the caller's variable untouched.
        double value = 7;
        EXPECT_FALSE(TryParseLocaleDateTime(text, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}

TEST_F(LocaleDateTime, ShowsTheDateAndTheTimeInTheInstalledLocale) {
    // Midnight and noon are separate columns because a 12-hour clock writes both as 12: 00:30
    // becomes 12:30 AM and 12:00 becomes 12:00 PM.
    const struct {
        const char* Name;
        TLocaleFormats Formats;
        const char* Afternoon;
        const char* EarlyMorning;
        const char* Midnight;
        const char* Noon;
    } cases[] = {
        {"C", TLocaleFormats(), "12/20/03 14:05:09", "01/02/04 03:04:05", "01/02/04 00:30:00",
         "01/02/04 12:00:00"},
        {"en_US", test_support::EnglishFormats(), "12/20/03 2:05:09 PM", "1/2/04 3:04:05 AM",
         "1/2/04 12:30:00 AM", "1/2/04 12:00:00 PM"},
        {"de_DE", test_support::GermanFormats(), "20.12.03 14:05:09", "02.01.04 03:04:05",
         "02.01.04 00:30:00", "02.01.04 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Replaces the fixture's formats for this pass only; the object goes at the end of each
        // pass, before the next one installs its own.
        const test_support::TInstalledFormats installed(c.Formats);
        EXPECT_EQ(FormatLocaleDateTime(EncodeDateTime(Fields(2003, 12, 20, 14, 5, 9))),
                  c.Afternoon);
        EXPECT_EQ(FormatLocaleDateTime(EncodeDateTime(Fields(2004, 1, 2, 3, 4, 5))),
                  c.EarlyMorning);
        EXPECT_EQ(FormatLocaleDateTime(EncodeDateTime(Fields(2004, 1, 2, 0, 30, 0))), c.Midnight);
        EXPECT_EQ(FormatLocaleDateTime(EncodeDateTime(Fields(2004, 1, 2, 12, 0, 0))), c.Noon);
    }
}

TEST_F(LocaleDateTime, ReadsDatesInTheOrderOfTheLocalesShortDate) {
    // Only the order of day, month and year comes from the pattern. The separators in the text may
    // differ, and a "yy" pattern still accepts four digits. Quoted words must be skipped: the "y"
    // in 'Day' would otherwise put the year first.
    const struct {
        const char* Pattern;
        const char* Text;
    } cases[] = {{"dd.MM.yy", "20.12.2003 14:05:09"},
                 {"M/d/yy", "12/20/03 2:05:09 PM"},
                 {"yyyy-MM-dd", "2003-12-20 14:05:09"},
                 {"'Day' d 'of' M yyyy", "20/12/2003 14:05:09"}};
    for (const auto& c : cases) {
        TLocaleFormats formats;
        formats.ShortDatePattern = c.Pattern;
        const test_support::TInstalledFormats installed(formats);
        double value = 0;
        ASSERT_TRUE(TryParseLocaleDateTime(c.Text, value)) << c.Pattern;
        EXPECT_EQ(DateTimeToText(value), "2003-12-20 14:05:09") << c.Pattern;
    }
}

TEST_F(LocaleDateTime, PatternsOfTheLocale) {
    const TDateTimeFields saturday = Fields(2003, 12, 20, 14, 5, 9);
    const TLocaleFormats german = test_support::GermanFormats();
    // The number of letters picks the form: "d" is the number, "ddd" the short name, "dddd" the
    // full one. "h" counts to 12 only when "ap" is in the pattern, so "h:mm ap" gives 2 and "hh"
    // alone gives 14. Two quotes in a row stand for one, inside quoted text and outside it. The
    // point in "Sa." belongs to the German short name, not to the pattern.
    const struct {
        const char* Pattern;
        const char* C;
        const char* German;
    } cases[] = {
        {"dddd, d. MMMM yyyy", "Saturday, 20. December 2003", "Samstag, 20. Dezember 2003"},
        {"ddd d MMM yy", "Sat 20 Dec 03", "Sa. 20 Dez. 03"},
        {"h:mm ap", "2:05 pm", "2:05 pm"},
        {"H 'Uhr' m", "14 Uhr 5", "14 Uhr 5"},
        {"'o''clock' hh''", "o'clock 14'", "o'clock 14'"},
        {"HH:mm:ss.zzz", "14:05:09.000", "14:05:09.000"},
    };
    for (const auto& c : cases) {
        // The formats are passed in, so the installed ones play no part here.
        EXPECT_EQ(FormatLocalePattern(c.Pattern, saturday, TLocaleFormats()), c.C) << c.Pattern;
        EXPECT_EQ(FormatLocalePattern(c.Pattern, saturday, german), c.German) << c.Pattern;
    }
}

} // namespace
} // namespace quillery
