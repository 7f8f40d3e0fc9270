/*
 * Turns bytes into Base64 text in one pass, packing three input bytes at a time into a 24-bit
 * group and cutting that into four 6-bit indices.
 */
#include "util/Base64.h"

#include <cstdint>

namespace quillery {

std::string EncodeBase64(std::string_view bytes) {
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = bytes.size() - at < 3 ? bytes.size() - at : 3;
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 |
                    (i < count ? static_cast<unsigned char>(bytes[at + i]) : std::uint32_t{0});
        // A final group of one byte gives two characters and two '='.
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? Alphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return text;
}

} // namespace quillery
