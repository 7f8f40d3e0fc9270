/*
 * Holds the one set of formats the program shares and writes numbers after a given set. A number
 * first becomes plain digits, then is split into sign, integer part and decimals; only the integer
 * part is grouped.
 */
#include "util/LocaleFormats.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace quillery {

namespace {

// Built at the first call, so the defaults are ready even for code that runs before main.
// Installing assigns to the same object, so references handed out earlier show the new formats.
TLocaleFormats& Installed() {
    static TLocaleFormats formats;
    return formats;
}

std::string GroupDigits(std::string_view digits, const TLocaleFormats& formats) {
    const auto first = static_cast<std::size_t>(formats.GroupSize > 0 ? formats.GroupSize : 3);
    const auto higher =
        static_cast<std::size_t>(formats.HigherGroupSize > 0 ? formats.HigherGroupSize : first);
    const auto minimum = static_cast<std::size_t>(
        formats.MinimumGroupingDigits > 0 ? formats.MinimumGroupingDigits : 1);
    // With a group size of 3 and a minimum of 2, "1234" stays whole and "12345" is grouped.
    if (formats.GroupSeparator.empty() || digits.size() < first + minimum)
        return std::string(digits);
    std::string grouped(digits.substr(digits.size() - first));
    std::size_t end = digits.size() - first;
    // Works leftwards from the last group: sizes 3 and 2 turn "1234567" into "12,34,567".
    while (end > 0) {
        const std::size_t size = end < higher ? end : higher;
        grouped = std::string(digits.substr(end - size, size)) + formats.GroupSeparator + grouped;
        end -= size;
    }
    return grouped;
}

} // namespace

void InstallLocaleFormats(const TLocaleFormats& formats) {
    Installed() = formats;
}

const TLocaleFormats& LocaleFormats() {
    return Installed();
}

std::string FormatLocaleNumber(double value, int decimals, const TLocaleFormats& formats) {
    char buffer[512];
    // Digits, a point and a sign, whatever the C library's locale.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    // A number too long for the buffer, as with very many decimals, gives an empty text.
    if (error != std::errc())
        return std::string();
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (!std::isfinite(value))
        return std::string(text);
    std::string sign;
    // The sign is set aside because the digit scan below would stop at it.
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::size_t point = 0;
    while (point < text.size() && text[point] >= '0' && text[point] <= '9')
        ++point;
    std::string result = sign + GroupDigits(text.substr(0, point), formats);
    if (point < text.size())
        result += formats.DecimalSeparator + std::string(text.substr(point + 1));
    return result;
}

} // namespace quillery
