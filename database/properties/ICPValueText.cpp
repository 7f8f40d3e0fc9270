/*
 * Turns stored values into display text, with a fallback in each conversion for input that cannot
 * be read. Real numbers take the longest way: ReadReal parses the text using the separator from
 * DecimalSeparator, and FixedText rounds and lays out the decimal digits with that same separator.
 * List entries, integers and date fields are read through TryParseInt.
 */
#include "database/properties/ICPValueText.h"

#include "util/DateTimeText.h"
#include "util/LocaleDateTime.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <charconv>

namespace quillery {

namespace {

constexpr int SignificantDigits = 15;
constexpr std::int32_t MaxDecimals = 18;

// Values hold their decimal separator as one character; a locale whose separator is no single
// character (Arabic) reads and shows them with a point.
char DecimalSeparator() {
    const std::string& separator = LocaleFormats().DecimalSeparator;
    return separator.size() == 1 ? separator[0] : '.';
}

bool ReadReal(std::string_view value, char separator, double& number) {
    std::string text;
    for (const char c : value) {
        if (c >= '0' && c <= '9')
            text += c;
        else if (c == separator)
            text += '.';
        else
            return false;
    }
    double parsed = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, parsed, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != last)
        return false;
    number = parsed;
    return true;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Carries from the right: "199" becomes "200" and "999" grows to "1000". An empty string
    // becomes "1", which FixedText needs when it keeps no digits.
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at != '9') {
            ++*at;
            return;
        }
        *at = '0';
    }
    digits.insert(digits.begin(), '1');
}

// A non-negative number rounded to 15 significant digits, then to the decimals, rounding half
// away from zero on the decimal digits; numbers of more than 15 integer digits are written as
// mantissa and exponent.
std::string FixedText(double number, std::int32_t decimals, char separator) {
    // Fifteen digits, the point and an exponent such as e-308 take 21 characters, so the text
    // fits.
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number,
                                       std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    // Joins the digit before the point with the 14 after it: 2.5 arrives as 2.50000000000000e+00
    // and leaves 25 followed by 13 zeros.
    std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus sign.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (exponent >= SignificantDigits) {
        // Trailing zeros are cut from the mantissa, so 1500000000000000 gives 1.5E15 when the
        // separator is a point.
        const std::size_t last = digits.find_last_not_of('0');
        std::string mantissa = digits.substr(0, 1);
        if (last != std::string::npos && last > 0)
            mantissa += separator + digits.substr(1, last);
        return mantissa + "E" + std::to_string(exponent);
    }
    // digits now stands for the number times 10 to the power of decimals.
    const int shift = exponent - (SignificantDigits - 1) + decimals;
    // A positive shift appends zeros, a negative one cuts digits. For 2.5 with 2 decimals the
    // shift is 0 - 14 + 2 = -12, so 3 digits stay, "250", which ends as "2.50".
    if (shift >= 0) {
        digits.append(static_cast<std::size_t>(shift), '0');
    } else if (-shift > SignificantDigits) {
        // Even the first digit lies beyond the rounding position, as with 0.0006 at 2 decimals.
        digits = "0";
    } else {
        // May be 0, and then the first digit alone decides: 0.006 at 2 decimals has shift -15, its
        // 6 rounds up, and the result is "0.01".
        const auto keep = static_cast<std::size_t>(SignificantDigits + shift);
        // Read before the resize drops this digit.
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp)
            Increment(digits);
    }
    // Zero consists of zeros alone, and a cut to no digits leaves an empty string; both become
    // "0".
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    const auto fraction = static_cast<std::size_t>(decimals);
    if (fraction == 0)
        return digits;
    // Keeps a digit before the separator: "1" with 2 decimals is padded to "001".
    if (digits.size() < fraction + 1)
        digits.insert(0, fraction + 1 - digits.size(), '0');
    digits.insert(digits.size() - fraction, 1, separator);
    return digits;
}

std::int32_t FieldOr(std::string_view text, std::int32_t fallback) {
    std::int32_t value = 0;
    return TryParseInt(text, value) ? value : fallback;
}

} // namespace

std::string ListValueText(std::string_view value, const TListRecords& list) {
    std::int32_t id = 0;
    if (!TryParseInt(value, id))
        return "";
    const int index = list.GetItemIndexByID(id);
    return index < 0 ? std::string() : list.Get(static_cast<std::size_t>(index)).Text;
}

std::string IntegerValueText(std::string_view value) {
    std::int32_t number = 0;
    return std::to_string(TryParseInt(value, number) ? number : 0);
}

std::string RealValueText(std::string_view value, std::int32_t precision) {
    const char separator = DecimalSeparator();
    double number = 0;
    if (!ReadReal(value, separator, number))
        number = 0;
    // The lower bound matters too, since FixedText converts the decimals to an unsigned size.
    return FixedText(number, std::clamp(precision, std::int32_t{0}, MaxDecimals), separator);
}

std::string DateValueText(std::string_view value, double today) {
    if (value.empty())
        return "";
    const TDateTimeFields current = DecodeDateTime(today);
    TDateTimeFields fields = current;
    // The length makes the three substr calls stay in range. The characters between the fields are
    // not examined, so "2024/03/05" reads like "2024-03-05".
    if (value.size() == 10) {
        fields.Year = FieldOr(value.substr(0, 4), current.Year);
        fields.Month = FieldOr(value.substr(5, 2), current.Month);
        fields.Day = FieldOr(value.substr(8, 2), current.Day);
        // Also catches a mix of stored and current fields: "2023-02-xx" read on the 30th would be
        // 30 February, so all of today's date is taken.
        if (!IsValidDate(fields.Year, fields.Month, fields.Day))
            fields = current;
    }
    return FormatLocalePattern(LocaleFormats().ShortDatePattern, fields);
}

std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
        // Takes CR LF as one break; in the reverse order, LF CR, the two count as two breaks with
        // an empty line between.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace quillery
