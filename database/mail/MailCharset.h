// The character sets of the notification mail: UTF-8 text to the Windows Cyrillic code page
// (Windows-1251), and that code page to KOI8-R by the program's own table.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Every character Windows-1251 has becomes its byte; any other character, and any byte that is
// not part of valid UTF-8, becomes "?".
std::string Utf8ToWindows1251(std::string_view text);

// Bytes of 0x80 and above: the Cyrillic letters, "Ё", "ё", "°" and "·" by the KOI8-R mapping,
// a few others by near equivalents; the rest unchanged.
std::string Windows1251ToKoi8(std::string_view text);

} // namespace quillery
