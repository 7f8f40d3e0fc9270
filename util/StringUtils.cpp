/*
 * Comparisons that ignore case go through Unicode folding, while the functions with Ascii in their
 * names change single bytes and need no decoding. The trims, splits and replacements also work on
 * bytes, and no state is shared between calls. Functions returning std::string hand out a copy;
 * those returning std::string_view return a window into the caller's text, which must outlive the
 * result.
 */
#include "util/StringUtils.h"

#include "util/UnicodeCase.h"

#include <charconv>

namespace quillery {

std::string LowerCase(std::string_view text) {
    return FoldUtf8(text);
}

bool SameText(std::string_view a, std::string_view b) {
    return SameFolded(a, b);
}

int CompareText(std::string_view a, std::string_view b) {
    return CompareFolded(a, b);
}

// Folds both texts into new strings, so each call allocates; an empty needle is found in any
// haystack.
bool ContainsText(std::string_view haystack, std::string_view needle) {
    return LowerCase(haystack).find(LowerCase(needle)) != std::string::npos;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // In a text of blanks only, begin reaches end here, the second loop does not run and the
    // result is empty.
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string TrimControls(std::string_view text) {
    // Where char is signed, bytes from 0x80 up would be negative without the cast and count as
    // below 33, cutting UTF-8 letters off the ends.
    auto low = [](char c) { return static_cast<unsigned char>(c) < 33; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && low(text[begin]))
        ++begin;
    while (end > begin && low(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string RemoveBlanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            result += c;
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty from would match at pos without moving it forward, and the loop would not end.
    if (from.empty())
        return std::string(text);
    std::string result;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        result.append(text.substr(pos, hit - pos));
        result.append(to);
        // Continues behind the match in the source, so inserted text is not searched again:
        // replacing "aa" by "b" in "aaa" gives "ba".
        pos = hit + from.size();
    }
    result.append(text.substr(pos));
    return result;
}

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // After a trailing separator start equals the size; that last round finds an empty piece and
    // moves start past the end. "a;;b" split at ';' gives "a" and "b".
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool TryParseInt(std::string_view text, std::int32_t& value) {
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::int32_t parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Parsing stops without an error at the first character that does not fit, so "12x" is
    // rejected by the end check and 2147483648 by the range error. The caller's value is left
    // unchanged on failure.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

std::string FoldAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = FoldAsciiChar(c);
    return result;
}

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = UpperAsciiChar(c);
    return result;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
    // ASCII folding keeps the length, so texts of different sizes cannot match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiChar(a[i]) != FoldAsciiChar(b[i]))
            return false;
    return true;
}

std::string_view TrimLeftOf(std::string_view text, std::string_view characters) {
    const std::size_t begin = text.find_first_not_of(characters);
    return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

std::string_view TrimRightOf(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view TrimOf(std::string_view text, std::string_view characters) {
    return TrimRightOf(TrimLeftOf(text, characters), characters);
}

std::string_view TrimRightWhiteSpace(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32 && text.back() != 31)
        text.remove_suffix(1);
    return text;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three bytes for each input byte is the worst case, so appending does not reallocate.
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            // The high half of the byte comes first, then the low half: a blank, 0x20, becomes
            // "%20".
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace quillery
