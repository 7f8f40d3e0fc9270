/*
 * Checks the separate date and time conversions between day-number values and fixed-width text.
 * Expected values are built from calendar fields by At, and results are compared as values or
 * turned back into text. Unreadable input falls back to the current moment, so those checks take
 * the clock before and after the call instead of expecting a fixed result.
 */
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

double At(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
          std::int32_t minute = 0, std::int32_t second = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, 0});
}

// Calls read and checks that the value is the moment of the call.
template <typename TRead> void ExpectNow(TRead read, const std::string& text) {
    // Reading the clock on both sides needs no tolerance, however long the call takes.
    const double before = NowDateTime();
    const double value = read(text);
    const double after = NowDateTime();
    EXPECT_LE(before, value) << text;
    EXPECT_LE(value, after) << text;
}

TEST(DateTexts, WrittenZeroPadded) {
    struct TCase {
        double Value;
        const char *Date, *Time, *Both;
    };
    for (const TCase& c :
         {TCase{At(2003, 12, 20, 14, 5, 9), "2003-12-20", "14:05:09", "2003-12-20 14:05:09"},
          TCase{At(987, 1, 2, 3, 4, 5), "0987-01-02", "03:04:05", "0987-01-02 03:04:05"},
          TCase{At(2004, 2, 29, 23, 59, 59), "2004-02-29", "23:59:59", "2004-02-29 23:59:59"}}) {
        EXPECT_EQ(DateToText(c.Value), c.Date);
        EXPECT_EQ(TimeToText(c.Value), c.Time);
        EXPECT_EQ(DateTimeToText(c.Value), c.Both);
    }
}

TEST(DateTexts, ADateIsReadAsItsMidnight) {
    EXPECT_DOUBLE_EQ(TextToDate("2003-12-20"), At(2003, 12, 20));
    EXPECT_DOUBLE_EQ(TextToDate("2004-02-29"), At(2004, 2, 29));
    // This date is day zero of the count, so its midnight is exactly 0.
    EXPECT_DOUBLE_EQ(TextToDate("1899-12-30"), 0.0);
}

TEST(DateTexts, ATimeIsReadWithoutADate) {
    // A time alone is a fraction of day zero: 14:05:09 is 50709 of 86400 seconds.
    EXPECT_DOUBLE_EQ(TextToTime("14:05:09"), At(1899, 12, 30, 14, 5, 9));
    EXPECT_DOUBLE_EQ(TextToTime("00:00:00"), 0.0);
    EXPECT_DOUBLE_EQ(TextToTime("23:59:59"), At(1899, 12, 30, 23, 59, 59));
}

TEST(DateTexts, WrongLengthsAndInvalidCombinationsGiveThisMoment) {
    // The first three have the wrong length; the others have the right length but name no real
    // day, such as February 29 in 2003.
    for (const char* text : {"", "2003-12-2", "2003-12-200", "2003-13-20", "2003-00-20",
                             "2003-02-29", "2003-04-31", "0000-01-01"})
        ExpectNow(TextToDate, text);
    for (const char* text : {"", "1:05:09", "14:05:090", "24:00:00", "12:60:00", "12:00:60"})
        ExpectNow(TextToTime, text);
}

TEST(DateTexts, AFieldThatIsNoNumberTakesThisMomentsField) {
    // Month, day, minutes and seconds are valid whatever this moment's fields are.
    const std::int32_t yearBefore = DecodeDateTime(NowDateTime()).Year;
    const TDateTimeFields date = DecodeDateTime(TextToDate("20x3-12-20"));
    const std::int32_t yearAfter = DecodeDateTime(NowDateTime()).Year;
    EXPECT_TRUE(date.Year == yearBefore || date.Year == yearAfter);
    EXPECT_EQ(date.Month, 12);
    EXPECT_EQ(date.Day, 20);
    EXPECT_EQ(date.Hour, 0);
    EXPECT_EQ(TimeToText(TextToTime("xx:05:09")).substr(2), ":05:09");
    // Below 1 means that only the hour was borrowed from this moment, not its date.
    EXPECT_LT(TextToTime("xx:05:09"), 1.0);
}

} // namespace
} // namespace quillery
