/*
 * Checks the date texts written into SQL. FormatSqlDateTime either quotes the locale's date and
 * time or fills in a custom format; FormatDateTimePattern expands the pattern letters using the
 * separators it is given and the names of the locale. The fixture installs default formats for
 * each test, and some tests put English or German ones on top for a scope.
 */
#include "admin/core/SqlDateTime.h"

#include "admin/core/DateTimePattern.h"
#include "support/InstalledFormats.h"
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

const double Saturday = EncodeDateTime({2003, 12, 20, 14, 5, 9, 7});
// Month, day, hour, minute and second have one digit each, so that d and dd or h and hh give
// different texts.
const double EarlyMorning = EncodeDateTime({2004, 1, 2, 3, 4, 5, 0});

class SqlDateTime : public ::testing::Test {
protected:
    test_support::TInstalledFormats Installed{TLocaleFormats()};
};

TEST_F(SqlDateTime, LikeTheSystemQuotesTheLocalesDateAndTime) {
    // With false the custom format is ignored: the yyyy leaves no trace in the result.
    EXPECT_EQ(FormatSqlDateTime(false, "'yyyy'", Saturday), "'12/20/03 14:05:09'");
    {
        // In force only up to the closing brace; the 12-hour clock turns 14:05 into 2:05 PM.
        const test_support::TInstalledFormats english(test_support::EnglishFormats());
        EXPECT_EQ(FormatSqlDateTime(false, "", Saturday), "'12/20/03 2:05:09 PM'");
    }
    const test_support::TInstalledFormats german(test_support::GermanFormats());
    EXPECT_EQ(FormatSqlDateTime(false, "", Saturday), "'20.12.03 14:05:09'");
}

TEST_F(SqlDateTime, CustomFormats) {
    struct TCase {
        const char* Format;
        double Value;
        const char* Expected;
    };
    // Quotes around the whole format frame the result and are not part of the pattern, or
    // 'yyyy-mm-dd' would be literal text. The quotes around T are inside that frame and do mark a
    // literal, so they vanish. A single quote serves as both ends and gives two.
    for (const TCase& c : {
             TCase{"'yyyy-mm-dd hh:mm:ss'", Saturday, "'2003-12-20 14:05:09'"},
             TCase{"'yyyy-mm-dd hh:mm:ss'", EarlyMorning, "'2004-01-02 03:04:05'"},
             TCase{"yyyy-mm-dd", Saturday, "2003-12-20"},
             TCase{"\"dd/mm/yyyy hh:nn\"", Saturday, "\"20/12/2003 14:05\""},
             TCase{"'yyyy\"", Saturday, "'2003\""},
             TCase{"#yyyymmdd#", Saturday, "#20031220#"},
             TCase{"'", Saturday, "''"},
             TCase{"", Saturday, ""},
             TCase{"'yyyy-mm-dd'T'hh:nn:ss'", Saturday, "'2003-12-20T14:05:09'"},
         })
        EXPECT_EQ(FormatSqlDateTime(true, c.Format, c.Value), c.Expected) << c.Format;
}

TEST_F(SqlDateTime, PatternLetters) {
    const TDateTimeSeparators separators;
    struct TCase {
        const char* Pattern;
        double Value;
        const char* Expected;
    };
    // mm means minutes after an hour and the month elsewhere: "hh mm" gives 14 05, "mm hh" gives
    // 12 14. A quoted literal in between does not break the link, but nn does, so "hh:nn mm" ends
    // in month 12. An unclosed quote runs to the end of the pattern.
    for (const TCase& c : {
             TCase{"d.m.yy h:n:s", EarlyMorning, "2.1.04 3:4:5"},
             TCase{"dd.mm.yyyy hh:nn:ss", EarlyMorning, "02.01.2004 03:04:05"},
             TCase{"YYYY-MM-DD HH:NN:SS", Saturday, "2003-12-20 14:05:09"},
             TCase{"y", EarlyMorning, "04"},
             TCase{"hh mm", Saturday, "14 05"},
             TCase{"hh'h'mm", Saturday, "14h05"},
             TCase{"mm hh", Saturday, "12 14"},
             TCase{"hh:nn mm", Saturday, "14:05 12"},
             TCase{"hh:mm:ss.zzz", Saturday, "14:05:09.007"},
             TCase{"ddd dd mmm yyyy", Saturday, "Sat 20 Dec 2003"},
             TCase{"dddd, mmmm d", EarlyMorning, "Friday, January 2"},
             TCase{"'at' \"hh\" yyyy", Saturday, "at hh 2003"},
             TCase{"yyyy 'open", Saturday, "2003 open"},
             TCase{"[yyyy]", Saturday, "[2003]"},
         })
        EXPECT_EQ(FormatDateTimePattern(c.Pattern, c.Value, separators), c.Expected) << c.Pattern;
}

TEST_F(SqlDateTime, SlashAndColonStandForTheSeparators) {
    EXPECT_EQ(FormatDateTimePattern("dd/mm/yyyy hh:nn", Saturday, {".", "-"}), "20.12.2003 14-05");
    const TDateTimeSeparators c = LocaleSeparators();
    EXPECT_EQ(c.Date, "/");
    EXPECT_EQ(c.Time, ":");
    const test_support::TInstalledFormats german(test_support::GermanFormats());
    // The separators are read anew at each call, so the same function now answers with the German
    // ones.
    const TDateTimeSeparators locale = LocaleSeparators();
    EXPECT_EQ(locale.Date, ".");
    EXPECT_EQ(locale.Time, ":");
    // No separators are passed here; the slash becomes the dot of the installed locale.
    EXPECT_EQ(FormatSqlDateTime(true, "dd/mm/yyyy", Saturday), "20.12.2003");
}

TEST_F(SqlDateTime, NamesComeFromTheLocale) {
    const test_support::TInstalledFormats german(test_support::GermanFormats());
    // The dots after Sa and Dez belong to the locale's short names, as the pattern has none there.
    EXPECT_EQ(FormatDateTimePattern("ddd dd mmm yyyy", Saturday, {}), "Sa. 20 Dez. 2003");
    EXPECT_EQ(FormatDateTimePattern("dddd, d. mmmm", EarlyMorning, {}), "Freitag, 2. Januar");
}

} // namespace
} // namespace quillery
