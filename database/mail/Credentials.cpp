/*
 * Turns text into hexadecimal blocks and back by modular powers. Encoding masks, pads to whole
 * blocks, then raises each block to the encoding exponent; decoding undoes these steps in reverse
 * order and checks that the result is one the encoder could have produced. Both directions need
 * the same key and computer name, but a wrong name is not detected and yields different text.
 */
#include "database/mail/Credentials.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <cstddef>

namespace quillery {

namespace {

// One byte less than a block, which leaves the most significant byte for the padding mark. That
// mark is at most 15, so a block's number stays below 2^124; it must also be below the modulus to
// survive the round trip.
constexpr std::size_t BlockText = 15;
constexpr std::size_t BlockBytes = 16;
constexpr std::size_t MaskLength = 15;
constexpr char HexDigits[] = "0123456789ABCDEF";

// XOR with the computer's name is its own inverse; bytes beyond the name stay as they are.
void Mask(std::string& text, const std::optional<std::string>& computerName) {
    if (!computerName)
        return;
    // At most the first 15 bytes are masked, fewer when the text or the name is shorter.
    const std::size_t length = std::min({text.size(), computerName->size(), MaskLength});
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(text[i] ^ (*computerName)[i]);
}

std::optional<std::string> HexToBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    // The odd last digit is ignored, but it must still be a digit.
    if (text.size() % 2 != 0 && HexDigitValue(text.back()) < 0)
        return std::nullopt;
    return bytes;
}

} // namespace

std::string EncodeCredential(std::string_view text, const TCredentialKey& key,
                             const std::optional<std::string>& computerName) {
    std::string masked(text);
    Mask(masked, computerName);
    // Rounds up: 20 bytes make 2 blocks with 10 bytes of padding, and an empty text makes none.
    const std::size_t blocks = (masked.size() + BlockText - 1) / BlockText;
    const std::size_t padding = blocks * BlockText - masked.size();
    // Has to be read before the padding is appended, after which a zero at the end would say
    // nothing about the text.
    const bool endsInZero = !masked.empty() && masked.back() == '\0';
    masked.append(padding, '\0');

    std::string encoded;
    encoded.reserve(blocks * BlockBytes * 2);
    for (std::size_t block = 0; block < blocks; ++block) {
        unsigned char bytes[BlockBytes] = {};
        for (std::size_t i = 0; i < BlockText; ++i)
            bytes[i] = static_cast<unsigned char>(masked[block * BlockText + i]);
        if (block + 1 == blocks && endsInZero)
            bytes[BlockText] = static_cast<unsigned char>(padding + 1);
        const TUInt128 value = FromLittleEndian(bytes, BlockBytes);
        ToLittleEndian(PowMod(value, key.EncodingExponent, key.Modulus), bytes);
        for (unsigned char byte : bytes) {
            encoded.push_back(HexDigits[byte >> 4]);
            encoded.push_back(HexDigits[byte & 0xF]);
        }
    }
    return encoded;
}

std::string DecodeCredential(std::string_view text, const TCredentialKey& key,
                             const std::optional<std::string>& computerName) {
    const std::optional<std::string> bytes = HexToBytes(text);
    if (!bytes || bytes->size() % BlockBytes != 0)
        return {};
    const std::size_t blocks = bytes->size() / BlockBytes;
    std::string masked;
    masked.reserve(blocks * BlockText);
    unsigned mark = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const TUInt128 value = FromLittleEndian(
            reinterpret_cast<const unsigned char*>(bytes->data()) + block * BlockBytes, BlockBytes);
        // A power modulo the modulus is always below it, so a larger block was not written with
        // this key.
        if (value >= key.Modulus)
            return {};
        unsigned char plain[BlockBytes];
        ToLittleEndian(PowMod(value, key.DecodingExponent, key.Modulus), plain);
        mark = plain[BlockText];
        if (mark != 0 && block + 1 != blocks)
            return {};
        masked.append(reinterpret_cast<const char*>(plain), BlockText);
    }

    if (mark == 0) {
        // Unmarked: the text ends in a byte that is not zero, so every trailing zero is padding.
        const std::size_t end = masked.find_last_not_of('\0');
        // Padding never exceeds 14 bytes, so 15 or more trailing zeros, or no other byte at all,
        // cannot come from an unmarked text. Empty input ends here too.
        if (end == std::string::npos || masked.size() - end - 1 >= BlockText)
            return {};
        masked.resize(end + 1);
    } else {
        // Marked: the padding is told exactly, and the text before it ends in a zero byte.
        const std::size_t padding = mark - 1;
        // The range check comes first so the search position cannot go below zero. With 3 masked
        // bytes ending in zero the mark is 13 and the padding 12; bytes 2 to 14 must be zero, and
        // 3 bytes remain.
        if (padding >= BlockText ||
            masked.find_first_not_of('\0', masked.size() - padding - 1) != std::string::npos)
            return {};
        masked.resize(masked.size() - padding);
    }
    // Unmasked only after the padding is gone, or the name would be mixed into padding bytes that
    // were never masked.
    Mask(masked, computerName);
    return masked;
}

} // namespace quillery
