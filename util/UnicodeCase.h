// Simple Unicode case folding of UTF-8 text, the one rule behind every comparison that ignores
// letter case. Bytes that do not form valid UTF-8 (text in a single-byte code page) stand for
// themselves; A-Z fold to a-z in any text.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// The simple case folding of one code point; the code point itself when it has none.
char32_t FoldCodePoint(char32_t code);

// The text with every character folded; invalid bytes are copied as they are.
std::string FoldUtf8(std::string_view text);
// Whether the folded texts are equal.
bool SameFolded(std::string_view a, std::string_view b);
// -1, 0 or 1 as the folded texts compare byte by byte: code point order for UTF-8, and a
// strict weak order that agrees with SameFolded for any bytes.
int CompareFolded(std::string_view a, std::string_view b);

} // namespace quillery
