/*
 * Decodes the bytes of a shell link into the path of its target without asking the system to
 * resolve it. The parser checks the header, steps over the optional ID list to the link-info
 * block, and joins two texts found through offsets in that block. The read helpers check each
 * position against the length of the data, so a truncated link gives an empty result.
 */
#include "engine/software/ShortcutTarget.h"

#include <cstdint>
#include <optional>

namespace quillery {

namespace {

constexpr std::uint32_t LinkHeaderSize = 0x4C;
constexpr std::uint32_t HasTargetIdList = 0x1;
constexpr std::uint32_t HasLinkInfo = 0x2;
constexpr std::uint32_t LinkInfoHeaderSize = 0x1C;
constexpr std::uint32_t VolumeIdAndLocalBasePath = 0x1;
constexpr std::uint32_t FixedDisk = 3;
constexpr std::size_t MaxPath = 260;

std::optional<std::uint32_t> Read(std::string_view bytes, std::uint64_t at, int size) {
    // The remaining length is compared by subtraction, after the first test has ruled out a
    // negative result, so no sum can wrap.
    if (at > bytes.size() || bytes.size() - at < static_cast<std::uint64_t>(size))
        return std::nullopt;
    std::uint32_t value = 0;
    // Values are stored low byte first, so the loop starts at the last byte: 4C 00 00 00 gives
    // 0x4C.
    for (int i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Up to MaxPath bytes from the offset, to the first zero byte; none when nothing is there.
std::optional<std::string> ReadText(std::string_view bytes, std::uint64_t at) {
    if (at >= bytes.size())
        return std::nullopt;
    const std::string_view text = bytes.substr(at, MaxPath);
    return std::string(text.substr(0, text.find('\0')));
}

} // namespace

std::string ParseShortcutTarget(std::string_view link) {
    const auto headerSize = Read(link, 0, 4);
    const auto flags = Read(link, 20, 4);
    if (!headerSize || *headerSize != LinkHeaderSize || !flags || (*flags & HasLinkInfo) == 0)
        return "";
    std::uint64_t block = LinkHeaderSize;
    if (*flags & HasTargetIdList) {
        const auto idListSize = Read(link, LinkHeaderSize, 2);
        if (!idListSize)
            return "";
        // The stored size does not count its own two bytes: a list of 0x20 bytes puts the block at
        // 0x4C + 0x20 + 2 = 0x6E.
        block += *idListSize + 2;
    }
    // The link-info header, whole: its size, flags and the offsets of its parts.
    if (block > link.size() || link.size() - block < LinkInfoHeaderSize)
        return "";
    // These reads need no test of their own: the last one ends at byte 28 of the block, the length
    // checked above.
    const std::uint32_t infoHeaderSize = *Read(link, block + 4, 4);
    const std::uint32_t infoFlags = *Read(link, block + 8, 4);
    const std::uint32_t volumeId = *Read(link, block + 12, 4);
    const std::uint32_t basePath = *Read(link, block + 16, 4);
    const std::uint32_t suffix = *Read(link, block + 24, 4);
    if (infoHeaderSize != LinkInfoHeaderSize || (infoFlags & VolumeIdAndLocalBasePath) == 0)
        return "";
    // Offsets count from the start of the link-info block and are added in 64 bits, so a huge one
    // fails the range check instead of wrapping.
    const auto driveType = Read(link, block + volumeId + 4, 4);
    if (!driveType || *driveType != FixedDisk)
        return "";
    const auto base = ReadText(link, block + basePath);
    // A suffix that starts with a zero byte is an empty text, not a missing one, and the base path
    // alone is the result.
    const auto tail = ReadText(link, block + suffix);
    if (!base || !tail)
        return "";
    return *base + *tail;
}

std::string ReadShortcutTarget(Machine& machine, const std::string& path) {
    const std::optional<std::string> bytes = machine.ReadFile(path);
    return bytes ? ParseShortcutTarget(*bytes) : "";
}

} // namespace quillery
