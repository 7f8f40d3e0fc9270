// Text helpers shared by the engine and the programs: case folding, comparison ignoring case,
// the trimming rules, splitting and replacing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

std::string LowerCase(std::string_view text);
// Equal ignoring the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);
// Negative, zero or positive like strcmp, ignoring the case of ASCII letters.
int CompareText(std::string_view a, std::string_view b);
bool ContainsText(std::string_view haystack, std::string_view needle);

// Removes blanks (code 32) at both ends.
std::string TrimBlanks(std::string_view text);
// Removes characters with codes below 33 at both ends.
std::string TrimControls(std::string_view text);
// Removes blanks wherever they stand.
std::string RemoveBlanks(std::string_view text);

// Case-sensitive, left to right, continuing after each replacement.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Splits at one character; empty pieces are dropped.
std::vector<std::string> SplitText(std::string_view text, char separator);

// The value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

// Reads a whole decimal integer with an optional sign; false for anything else.
bool TryParseInt(std::string_view text, std::int32_t& value);

} // namespace quillery
