// Text helpers shared by the engine and the programs: case folding, comparison ignoring case,
// the trimming rules, splitting and replacing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Ignoring case is simple Unicode case folding of UTF-8 text; bytes that are not valid UTF-8
// (a single-byte code page) compare as they are, except A-Z (util/UnicodeCase.h).

// The case-folded text: the form in which texts compare ignoring case.
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// -1, 0 or 1 like strcmp, ignoring case; the order every list sorted ignoring case keeps.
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
