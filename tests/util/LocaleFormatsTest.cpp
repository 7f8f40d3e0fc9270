/*
 * Checks how numbers are written with a locale's decimal separator and digit grouping. The table
 * passes the formats explicitly; the last test leaves them out and so goes through the installed
 * formats, which must return to the defaults when the installing object goes.
 */
#include "util/LocaleFormats.h"
#include "support/InstalledFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

// Sets only the grouping; the decimal separator keeps its default unless the caller changes it.
TLocaleFormats Grouped(const char* separator, int size, int higher, int minimum) {
    TLocaleFormats formats;
    formats.GroupSeparator = separator;
    formats.GroupSize = size;
    formats.HigherGroupSize = higher;
    formats.MinimumGroupingDigits = minimum;
    return formats;
}

TEST(LocaleFormats, NumbersWithTheLocalesSeparatorsAndGrouping) {
    const TLocaleFormats c;
    const TLocaleFormats english = test_support::EnglishFormats();
    const TLocaleFormats german = test_support::GermanFormats();
    // Groups of three next to the point and of two further left, as in India.
    const TLocaleFormats indian = Grouped(",", 3, 2, 1);
    // Four digits stay together, as in Spain.
    TLocaleFormats spanish = Grouped(".", 3, 3, 2);
    spanish.DecimalSeparator = ",";
    TLocaleFormats french = Grouped("\u202F", 3, 3, 1);
    french.DecimalSeparator = ",";
    // Rounding comes before grouping: 999.995 becomes 1000.00 and only then gets its separator.
    // With a minimum of 2, a separator needs two digits in front of the last group: 12345 has
    // them, 1234 has only one. The formats are held by reference and must outlive the table.
    const struct {
        double Value;
        int Decimals;
        const TLocaleFormats& Formats;
        const char* Expected;
    } cases[] = {
        {1274, 2, c, "1274.00"},
        {1274, 2, english, "1,274.00"},
        {1274, 2, german, "1.274,00"},
        {40, 2, german, "40,00"},
        {999.995, 2, english, "1,000.00"},
        {0.004, 2, german, "0,00"},
        {-1234567.891, 2, english, "-1,234,567.89"},
        {-12, 0, german, "-12"},
        {123, 0, english, "123"},
        {1234567890.25, 2, indian, "1,23,45,67,890.25"},
        {1234, 2, spanish, "1234,00"},
        {12345, 2, spanish, "12.345,00"},
        {1234567, 1, french, "1\u202F234\u202F567,0"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FormatLocaleNumber(each.Value, each.Decimals, each.Formats), each.Expected)
            << each.Value;
}

TEST(LocaleFormats, TheCLocaleUntilAnotherIsInstalled) {
    EXPECT_EQ(FormatLocaleNumber(1274, 2), "1274.00");
    {
        const test_support::TInstalledFormats german(test_support::GermanFormats());
        EXPECT_EQ(FormatLocaleNumber(1274, 2), "1.274,00");
        EXPECT_EQ(LocaleFormats().ShortDatePattern, "dd.MM.yy");
    }
    EXPECT_EQ(FormatLocaleNumber(1274, 2), "1274.00");
    EXPECT_EQ(LocaleFormats().ShortDatePattern, "MM/dd/yy");
}

} // namespace
} // namespace quillery
