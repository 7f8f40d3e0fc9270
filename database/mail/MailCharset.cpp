#include "database/mail/MailCharset.h"

#include <array>
#include <cstdint>
#include <optional>

namespace quillery {

namespace {

// The characters of Windows-1251's bytes 0x80 to 0xFF; 0 where the byte has none (0x98).
constexpr std::array<char32_t, 128> Windows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    // 0xC0 to 0xFF: the letters А to Я and а to я in alphabet order.
};

constexpr char32_t Windows1251Character(unsigned byte) {
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return Windows1251[byte - 0x80];
}

// KOI8-R codes of Windows-1251's letters 0xC0 (А) to 0xFF (я).
constexpr std::array<unsigned char, 64> Koi8Letters = {
    0xE1, 0xE2, 0xF7, 0xE7, 0xE4, 0xE5, 0xF6, 0xFA, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
    0xF2, 0xF3, 0xF4, 0xF5, 0xE6, 0xE8, 0xE3, 0xFE, 0xFB, 0xFD, 0xFF, 0xF9, 0xF8, 0xFC, 0xE0, 0xF1,
    0xC1, 0xC2, 0xD7, 0xC7, 0xC4, 0xC5, 0xD6, 0xDA, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
    0xD2, 0xD3, 0xD4, 0xD5, 0xC6, 0xC8, 0xC3, 0xDE, 0xDB, 0xDD, 0xDF, 0xD9, 0xD8, 0xDC, 0xC0, 0xD1,
};

// The other bytes that change: the four characters KOI8-R has, then the near equivalents.
constexpr std::array<std::pair<unsigned char, unsigned char>, 24> Koi8Others = {{
    {0xA8, 0xB3}, {0xB8, 0xA3}, {0xB0, 0x9C}, {0xB7, 0x9E}, {0x8A, '<'},  {0xAB, '<'},
    {0x9B, '>'},  {0xBB, '>'},  {0xA3, 'J'},  {0xB2, 'I'},  {0xB3, 'i'},  {0xBC, 'j'},
    {0x95, 0xA9}, {0x9C, 0xB0}, {0x9E, 0xB7}, {0xA1, 0xF6}, {0xA2, 0xF7}, {0xA5, 0xE7},
    {0xAA, 0xB4}, {0xAF, 0xB7}, {0xB4, 0xC7}, {0xB9, 0xBF}, {0xBA, 0xA4}, {0xBF, 0xA7},
}};

unsigned char Koi8Byte(unsigned char byte) {
    if (byte >= 0xC0)
        return Koi8Letters[byte - 0xC0];
    for (const auto& [from, to] : Koi8Others)
        if (from == byte)
            return to;
    return byte;
}

// The character that starts at the position and how many bytes it takes; nothing for a byte
// that does not begin a valid sequence.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t character = 0;
    if (lead < 0x80)
        return std::pair<char32_t, std::size_t>{lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < smallest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    return std::pair<char32_t, std::size_t>{character, length};
}

char Windows1251Byte(char32_t character) {
    if (character < 0x80)
        return static_cast<char>(character);
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte)
        if (Windows1251Character(byte) == character)
            return static_cast<char>(byte);
    return '?';
}

} // namespace

std::string Utf8ToWindows1251(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = DecodeUtf8(text, at);
        if (!decoded) {
            bytes += '?';
            ++at;
            continue;
        }
        bytes += Windows1251Byte(decoded->first);
        at += decoded->second;
    }
    return bytes;
}

std::string Windows1251ToKoi8(std::string_view text) {
    std::string bytes(text);
    for (char& c : bytes)
        c = static_cast<char>(Koi8Byte(static_cast<unsigned char>(c)));
    return bytes;
}

} // namespace quillery
