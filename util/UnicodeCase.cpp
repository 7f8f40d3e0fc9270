#include "util/UnicodeCase.h"

#include "util/UnicodeCaseTable.h"

#include <algorithm>
#include <cstdint>

namespace quillery {

using namespace unicode_case;

namespace {

constexpr int EndOfText = -1;

// The length of the well-formed UTF-8 sequence at the start of text (shortest form, no
// surrogates, at most U+10FFFF) with its code point; 0 when the first byte begins none.
std::size_t DecodeSequence(std::string_view text, char32_t& code) {
    const unsigned char lead = Byte(text[0]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = Byte(text[i]);
        if (!IsContinuation(next))
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
        return 0;
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF))
        return 0;
    return length;
}

std::size_t EncodeSequence(char32_t code, unsigned char* out) {
    if (code < 0x80) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}

// One character's folded bytes, or one invalid byte, and how many bytes of the text it took.
struct TFoldedUnit {
    unsigned char Bytes[4];
    std::size_t Size;
    std::size_t Taken;
};

TFoldedUnit FoldUnitAt(std::string_view text, std::size_t position) {
    TFoldedUnit unit{{Byte(text[position])}, 1, 1};
    if (unit.Bytes[0] < 0x80) {
        unit.Bytes[0] = FoldAscii(unit.Bytes[0]);
        return unit;
    }
    char32_t code = 0;
    const std::size_t length = DecodeSequence(text.substr(position), code);
    if (length != 0) {
        unit.Size = EncodeSequence(FoldCodePoint(code), unit.Bytes);
        unit.Taken = length;
    }
    return unit;
}

// The bytes of a text's folded form, one at a time, without building it.
class TFoldedBytes {
public:
    explicit TFoldedBytes(std::string_view text) : Text(text) {}

    // The next byte, or EndOfText.
    int Next() {
        if (Pending == Unit.Size) {
            if (Position == Text.size())
                return EndOfText;
            Unit = FoldUnitAt(Text, Position);
            Position += Unit.Taken;
            Pending = 0;
        }
        return Unit.Bytes[Pending++];
    }

private:
    std::string_view Text;
    std::size_t Position = 0;
    TFoldedUnit Unit{{}, 0, 0};
    std::size_t Pending = 0;
};

int CompareStreams(std::string_view a, std::string_view b) {
    TFoldedBytes x(a);
    TFoldedBytes y(b);
    for (;;) {
        const int p = x.Next();
        const int q = y.Next();
        if (p != q)
            return p < q ? -1 : 1;
        if (p == EndOfText)
            return 0;
    }
}

} // namespace

char32_t FoldCodePoint(char32_t code) {
    if (code < 0x800)
        return CaseFoldBelow800[code];
    const TCaseFoldRun* begin = CaseFoldRuns;
    const TCaseFoldRun* end = CaseFoldRuns + CaseFoldRunCount;
    const TCaseFoldRun* after = std::upper_bound(
        begin, end, code, [](char32_t c, const TCaseFoldRun& run) { return c < run.First; });
    if (after == begin)
        return code;
    const TCaseFoldRun& run = *(after - 1);
    if (code > run.Last || (code - run.First) % run.Stride != 0)
        return code;
    return static_cast<char32_t>(static_cast<std::int32_t>(code) + run.Delta);
}

std::string FoldUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = Byte(text[i]);
        if (c < 0x80) {
            result += static_cast<char>(FoldAscii(c));
            ++i;
            continue;
        }
        const TFoldedUnit unit = FoldUnitAt(text, i);
        result.append(reinterpret_cast<const char*>(unit.Bytes), unit.Size);
        i += unit.Taken;
    }
    return result;
}

namespace unicode_case {

// Runs of identical bytes and of ASCII letters are still compared in place, other characters
// decoded and folded from where the character at the difference began; i and j always stand
// where a character (or an invalid byte) begins in both texts.
int CompareFoldedFrom(std::string_view a, std::string_view b, std::size_t at) {
    std::size_t first = 0;
    std::size_t i = at;
    std::size_t j = at;
    for (;; first = i) {
        while (i < a.size() && j < b.size()) {
            const unsigned char ca = Byte(a[i]);
            const unsigned char cb = Byte(b[j]);
            if (ca != cb) {
                if (((ca | cb) & 0x80u) != 0)
                    break;
                const unsigned char fa = FoldAscii(ca);
                const unsigned char fb = FoldAscii(cb);
                if (fa != fb)
                    return fa < fb ? -1 : 1;
            }
            ++i;
            ++j;
        }
        const bool endA = i == a.size();
        const bool endB = j == b.size();
        if (endA && endB)
            return 0;
        // The bytes since first are the same in both texts. A character began at the last byte
        // that is no continuation byte, at first, or after three continuation bytes in a row.
        std::size_t back = 0;
        if ((!endA && IsContinuation(Byte(a[i]))) || (!endB && IsContinuation(Byte(b[j])))) {
            const std::size_t limit = std::min<std::size_t>(3, i - first);
            back = limit < 3 ? limit : 0;
            for (std::size_t k = 1; k <= limit; ++k)
                if (!IsContinuation(Byte(a[i - k]))) {
                    back = k;
                    break;
                }
        }
        if (back == 0 && (endA || endB))
            return endA ? -1 : 1; // the rest of the other folds to at least one byte
        i -= back;
        j -= back;
        const TFoldedUnit x = FoldUnitAt(a, i);
        const TFoldedUnit y = FoldUnitAt(b, j);
        const std::size_t n = std::min(x.Size, y.Size);
        for (std::size_t k = 0; k < n; ++k)
            if (x.Bytes[k] != y.Bytes[k])
                return x.Bytes[k] < y.Bytes[k] ? -1 : 1;
        // An invalid byte against a character that begins with it: byte by byte from here.
        if (x.Size != y.Size)
            return CompareStreams(a.substr(i), b.substr(j));
        i += x.Taken;
        j += y.Taken;
    }
}

} // namespace unicode_case

} // namespace quillery
