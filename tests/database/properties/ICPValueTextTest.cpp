/*
 * Checks how a stored property value becomes display text: decoded by its editor's type, with the
 * locale's decimal separator and short date form, or split into lines. Shown links a temporary
 * editor and value and returns GetAsStr, so the table of cases needs just a type, a stored text
 * and the expected text. The formats are shared state that the conversions read for themselves, so
 * a test that depends on them installs them before its first conversion. Dates are tested through
 * DateValueText, which takes today as an argument and so does not depend on the clock.
 */
#include "database/properties/ICPValues.h"

#include "database/properties/ICPEditor.h"
#include "database/properties/ICPValueText.h"
#include "support/InstalledFormats.h"
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillery {
namespace {

// Installs the C locale's formats with the given decimal separator for a test.
class TDecimalSeparator {
public:
    // Keep the object in a named local: a temporary would be destroyed before the expectations
    // run.
    explicit TDecimalSeparator(const char* separator) : Installed(With(separator)) {}

private:
    // Static because it runs in the member initializer, before the object is complete.
    static TLocaleFormats With(const char* separator) {
        TLocaleFormats formats;
        formats.DecimalSeparator = separator;
        return formats;
    }
    test_support::TInstalledFormats Installed;
};

// The value refers to its editor by pointer, so both live here until the text has been made. The
// two list entries matter to StringWithList, the precision to RealNumber.
std::string Shown(std::int32_t type, const std::string& value, std::int32_t precision = 2) {
    TICPEditor editor;
    editor.Type = type;
    editor.Precision = precision;
    editor.List.Add({12, "Manager"});
    editor.List.Add({15, "Director"});
    TICPValue shown;
    shown.Editor = &editor;
    shown.Value = value;
    return shown.GetAsStr();
}

struct TTextCase {
    std::int32_t Type;
    const char* Value;
    const char* Shown;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by type and value
// instead of dumping the struct's bytes.
void PrintTo(const TTextCase& textCase, std::ostream* out) {
    *out << "type " << textCase.Type << " \"" << textCase.Value << "\"";
}

class ICPValueShown : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ICPValueShown, DecodesTheValueByType) {
    const TDecimalSeparator separator(".");
    EXPECT_EQ(Shown(GetParam().Type, GetParam().Value), GetParam().Shown);
}

// A list value is the ID of an entry, so 15 finds Director while the caption Manager finds
// nothing. Real numbers use Shown's default of two decimals. Text that does not convert shows as
// zero.
INSTANTIATE_TEST_SUITE_P(
    Types, ICPValueShown,
    ::testing::Values(
        TTextCase{ICPType::StringWithList, "15", "Director"},
        // The entry was removed from the list, or the value names none.
        TTextCase{ICPType::StringWithList, "13", ""}, TTextCase{ICPType::StringWithList, "", ""},
        TTextCase{ICPType::StringWithList, "Manager", ""},
        TTextCase{ICPType::Integer, "-42", "-42"}, TTextCase{ICPType::Integer, "4x", "0"},
        TTextCase{ICPType::Integer, "", "0"}, TTextCase{ICPType::RealNumber, "3.14159", "3.14"},
        // A minus sign is not part of a number.
        TTextCase{ICPType::RealNumber, "-5.5", "0.00"}, TTextCase{ICPType::RealNumber, "", "0.00"},
        // The other separator makes the conversion fail.
        TTextCase{ICPType::RealNumber, "1,5", "0.00"},
        TTextCase{ICPType::RealNumber, "1.2.3", "0.00"},
        TTextCase{ICPType::RealNumber, "1e5", "0.00"}, TTextCase{ICPType::RealNumber, "7", "7.00"},
        // Rounded on the decimal digits: 1.005 is 1.00499999... in binary.
        TTextCase{ICPType::RealNumber, "1.005", "1.01"},
        TTextCase{ICPType::RealNumber, "0.125", "0.13"},
        TTextCase{ICPType::RealNumber, "99.999", "100.00"},
        TTextCase{ICPType::RealNumber, ".5", "0.50"},
        TTextCase{ICPType::String, "two\r\nlines", "two\r\nlines"},
        TTextCase{ICPType::Text, " as is ", " as is "},
        TTextCase{ICPType::File, "a.doc\r\nb.doc", "a.doc\r\nb.doc"},
        TTextCase{ICPType::Picture, "photo.jpg", "photo.jpg"}, TTextCase{ICPType::Date, "", ""}));

// The separator governs reading as well as showing: under a comma, the stored 1.5 fails to
// convert, and even the resulting zero is written 0,00.
TEST(ICPValueText, RealNumbersUseTheLocalesDecimalSeparator) {
    const TDecimalSeparator separator(",");
    EXPECT_EQ(Shown(ICPType::RealNumber, "1,5"), "1,50");
    EXPECT_EQ(Shown(ICPType::RealNumber, "1.5"), "0,00");
    EXPECT_EQ(Shown(ICPType::RealNumber, "-1,5"), "0,00");
}

TEST(ICPValueText, RealNumbersKeepFifteenSignificantDigits) {
    const TDecimalSeparator separator(".");
    // The value has 16 digits and is first cut to 15, giving 1234567890123.46; four decimals then
    // pad it with zeros to .4600 instead of showing .4560.
    const std::vector<std::pair<std::int32_t, const char*>> decimals = {
        {0, "1234567890123"}, {1, "1234567890123.5"}, {4, "1234567890123.4600"}};
    for (const auto& [precision, shown] : decimals)
        EXPECT_EQ(Shown(ICPType::RealNumber, "1234567890123.456", precision), shown) << precision;
    // Digits past the fifteenth are zeros, not the tail of the binary value of 0.1.
    EXPECT_EQ(Shown(ICPType::RealNumber, "0.1", 18), "0.100000000000000000");
    EXPECT_EQ(Shown(ICPType::RealNumber, "0.004", 2), "0.00");
    // Twenty digits before the separator do not fit in fifteen, so the number turns to exponent
    // form and the precision of 2 has no effect.
    EXPECT_EQ(Shown(ICPType::RealNumber, "12345678901234567890"), "1.23456789012346E19");
    // Precisions beyond what a number can show are held to 0 and 18 decimals.
    EXPECT_EQ(Shown(ICPType::RealNumber, "2.5", -3), "3");
    EXPECT_EQ(Shown(ICPType::RealNumber, "2.5", 1000), "2.500000000000000000");
}

TEST(ICPValueText, DatesShowInTheShortDateFormAndFallBackToToday) {
    TDateTimeFields fields;
    fields.Year = 2004;
    fields.Month = 7;
    fields.Day = 9;
    // The time of day gives today a fraction, which must not show in the dates below.
    fields.Hour = 15;
    const double today = EncodeDateTime(fields);
    // The length is checked before the fields. In 20x3-12-20 just the year is replaced, by 2004,
    // whereas 2003-02-30 has three good numbers but no such day, so the whole date becomes today.
    const struct {
        const char* Value;
        const char* Shown;
    } cases[] = {
        {"2003-12-20", "12/20/03"},
        {"", ""},
        // Not 10 characters long.
        {"2003-1-5", "07/09/04"},
        {"2003-12-200", "07/09/04"},
        {"03-12-20", "07/09/04"},
        // Fields that are not numbers take today's; invalid dates give today.
        {"20x3-12-20", "12/20/04"},
        {"2003-ab-20", "07/20/03"},
        {"2003-02-30", "07/09/04"},
        {"2003-13-01", "07/09/04"},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(DateValueText(value, today), shown) << value;
    // Installed after the loop, whose expected texts have the month first.
    const test_support::TInstalledFormats german(test_support::GermanFormats());
    EXPECT_EQ(DateValueText("2003-12-20", today), "20.12.03");
    EXPECT_EQ(DateValueText("2003-1-5", today), "09.07.04");
}

// Without an editor there is no type to decode by; as a RealNumber the same text would show as
// 0.00.
TEST(ICPValueText, AValueWithoutEditorShowsAsStored) {
    TICPValue value;
    value.Value = "-5.5";
    EXPECT_EQ(value.GetAsStr(), "-5.5");
}

TEST(ICPValueText, LinesAndOneLine) {
    TICPEditor editor;
    editor.Type = ICPType::Text;
    TICPValue value;
    value.Editor = &editor;
    // The last break is a lone carriage return followed by a CR LF pair, so it ends two lines, the
    // second of them empty. Joining the four lines with single spaces leaves one space at the end.
    value.Value = "first\r\nsecond\nthird\r\r\n";
    EXPECT_EQ(value.GetAsLine(), "first second third ");
    // The old entry proves that FillList replaces the contents instead of appending.
    std::vector<std::string> lines = {"stale"};
    value.FillList(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", ""}));
    // An empty value gives no lines, not one empty line.
    value.Value = "";
    value.FillList(lines);
    EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace quillery
