// The display texts of stored property values by value type: the chosen list entry, integers,
// real numbers with a fixed number of decimals, and dates in the locale's short form.
#pragma once

#include "database/properties/ListRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// The text of the entry whose identifier the value holds; empty when the value is not a number
// or no entry has that identifier.
std::string ListValueText(std::string_view value, const TListRecords& list);
// The value as a decimal integer; 0 when it is not one.
std::string IntegerValueText(std::string_view value);
// The value as a number in fixed-point notation with the given decimals (0 to 18) and at most
// 15 significant digits, with the locale's decimal separator. Only digits, "," and "." make a
// number, converted with the locale's decimal separator; anything else reads as 0.
std::string RealValueText(std::string_view value, std::int32_t precision);
// Empty for an empty value; else the YYYY-MM-DD date in the locale's short date form. A text
// that is not 10 characters long gives today, a field that is not a number takes today's
// field, and an invalid date gives today.
std::string DateValueText(std::string_view value, double today);

// The lines of a text split at CR LF, CR or LF; a line break at the very end starts no further
// line.
std::vector<std::string> TextLines(std::string_view text);

} // namespace quillery
