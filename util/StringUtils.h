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

// ASCII case: only the letters A to Z and a to z change; every other byte, UTF-8 sequences
// included, stays as it is. For names the platform layer matches and for fixed keywords.
inline char FoldAsciiChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char UpperAsciiChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string FoldAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
// Equal once ASCII letters are folded.
bool SameTextAscii(std::string_view a, std::string_view b);

// The characters the sources of text pad their fields with, for the trims below.
inline constexpr std::string_view BlanksAndTabs = " \t";
inline constexpr std::string_view BlanksTabsAndReturns = " \t\r";
inline constexpr std::string_view BlanksAndLineBreaks = " \t\r\n";
// What C's isspace takes in the C locale; with NUL, what pads sysfs attributes.
inline constexpr std::string_view AsciiSpace = " \t\n\v\f\r";
inline constexpr std::string_view AsciiSpaceAndNul{" \t\n\v\f\r\0", 7};
// Fixed-width fields of device pages.
inline constexpr std::string_view BlanksAndNul{" \0", 2};

// The text without the given characters at its start, its end, or both ends.
std::string_view TrimLeftOf(std::string_view text, std::string_view characters);
std::string_view TrimRightOf(std::string_view text, std::string_view characters);
std::string_view TrimOf(std::string_view text, std::string_view characters);

// TrimControls without a copy: characters with codes below 33 at both ends.
inline std::string_view TrimControlsView(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.remove_suffix(1);
    return text;
}
// Trailing white space: codes up to 32 except 31, which stops the cut and stays.
std::string_view TrimRightWhiteSpace(std::string_view text);

// Every byte but letters, digits and "-._~" as "%" and two hexadecimal digits, so that "&",
// "#", "?", "%", blanks and line breaks stay data in an address or a link.
std::string PercentEncode(std::string_view text);

} // namespace quillery
