// Simple Unicode case folding of UTF-8 text, the one rule behind every comparison that ignores
// letter case. Bytes that do not form valid UTF-8 (text in a single-byte code page) stand for
// themselves; A-Z fold to a-z in any text.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace quillery {

// The simple case folding of one code point; the code point itself when it has none.
char32_t FoldCodePoint(char32_t code);

// The text with every character folded; invalid bytes are copied as they are.
std::string FoldUtf8(std::string_view text);

namespace unicode_case {

inline unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}
inline unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
inline bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

// CompareFolded from at on, where before at the texts differ in the case of ASCII letters at
// most; at may lie inside a character.
int CompareFoldedFrom(std::string_view a, std::string_view b, std::size_t at);

} // namespace unicode_case

// -1, 0 or 1 as the folded texts compare byte by byte: code point order for UTF-8, and a
// strict weak order for any bytes. ASCII is compared in place, byte by byte.
inline int CompareFolded(std::string_view a, std::string_view b) {
    using namespace unicode_case;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = Byte(a[i]);
        const unsigned char cb = Byte(b[i]);
        if (ca == cb)
            continue;
        if (((ca | cb) & 0x80u) != 0)
            return CompareFoldedFrom(a, b, i);
        const unsigned char fa = FoldAscii(ca);
        const unsigned char fb = FoldAscii(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // The rest of the longer folds to at least one byte, unless it continues a character.
    if (!IsContinuation(Byte(a.size() < b.size() ? b[n] : a[n])))
        return a.size() < b.size() ? -1 : 1;
    return CompareFoldedFrom(a, b, n);
}

// Whether the folded texts are equal: CompareFolded(a, b) == 0.
inline bool SameFolded(std::string_view a, std::string_view b) {
    using namespace unicode_case;
    // Texts of different lengths mostly differ from the first letter on.
    if (a.size() != b.size()) {
        if (a.empty() || b.empty())
            return false;
        const unsigned char ca = Byte(a[0]);
        const unsigned char cb = Byte(b[0]);
        if (((ca | cb) & 0x80u) == 0 && FoldAscii(ca) != FoldAscii(cb))
            return false;
    }
    return CompareFolded(a, b) == 0;
}

} // namespace quillery
