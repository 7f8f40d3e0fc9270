/*
 * Finds the version block in the bytes of a PE file and looks up values in it. The headers give
 * the address of the resource directory and the section table, which turns virtual addresses into
 * file offsets; the search then goes down three directory levels, by type, name and language, to a
 * data entry whose bytes are copied out. That copy is a tree of nested nodes, and a query follows
 * a backslash-separated path through it. Numbers are read through bounds-checked helpers, and a
 * missing or malformed part ends in an empty result.
 */
#include "engine/platform/VersionResource.h"

#include "util/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillery {

namespace {

constexpr std::uint32_t VersionResourceType = 16;
constexpr std::uint32_t VersionResourceId = 1;
constexpr std::uint32_t SubdirectoryBit = 0x80000000;
constexpr std::uint32_t NamedEntryBit = 0x80000000;

// Little-endian reads that fail instead of reading past the end.
bool Read16(std::string_view bytes, std::size_t at, std::uint16_t& value) {
    // Written as a subtraction so that a huge offset cannot wrap around. The bytes 34 12 give
    // 0x1234, and value stays untouched on failure.
    if (at > bytes.size() || bytes.size() - at < 2)
        return false;
    value = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                       static_cast<unsigned char>(bytes[at + 1]) << 8);
    return true;
}

bool Read32(std::string_view bytes, std::size_t at, std::uint32_t& value) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    if (!Read16(bytes, at, low) || !Read16(bytes, at + 2, high))
        return false;
    value = static_cast<std::uint32_t>(high) << 16 | low;
    return true;
}

// Where the sections of a PE file place its virtual addresses in the file.
class TPeImage {
public:
    explicit TPeImage(std::string_view file) : File(file) {}

    // Reads the headers; false when the bytes are not a PE file or it has no resources.
    bool Load(std::uint32_t& resourceRva) {
        std::uint32_t peOffset = 0;
        // substr throws when its start lies past the end, so peOffset is compared with the size
        // first. The signature needs its length spelled out because it contains zero bytes.
        if (File.substr(0, 2) != "MZ" || !Read32(File, 0x3C, peOffset) || peOffset > File.size() ||
            File.substr(peOffset, 4) != std::string_view("PE\0\0", 4))
            return false;
        const std::size_t coff = std::size_t{peOffset} + 4;
        std::uint16_t sectionCount = 0;
        std::uint16_t optionalSize = 0;
        std::uint16_t magic = 0;
        const std::size_t optional = coff + 20;
        if (!Read16(File, coff + 2, sectionCount) || !Read16(File, coff + 16, optionalSize) ||
            !Read16(File, optional, magic))
            return false;
        // The directory count sits at a different place in the 32-bit (0x10B) and the 64-bit
        // (0x20B) optional header.
        std::size_t countAt = 0;
        if (magic == 0x10B)
            countAt = 92;
        else if (magic == 0x20B)
            countAt = 108;
        else
            return false;
        std::uint32_t directoryCount = 0;
        // The resource directory is the third eight-byte entry after the four-byte count, so two
        // are skipped: 92 + 4 + 16 = 112 in a 32-bit header.
        const std::size_t resourceEntry = countAt + 4 + 2 * 8;
        if (!Read32(File, optional + countAt, directoryCount) || directoryCount < 3 ||
            resourceEntry + 8 > optionalSize ||
            !Read32(File, optional + resourceEntry, resourceRva))
            return false;
        // The section headers, 40 bytes each, start where the optional header's stated size ends,
        // whatever its magic number suggests.
        const std::size_t table = optional + optionalSize;
        for (std::size_t i = 0; i < sectionCount; ++i) {
            const std::size_t at = table + i * 40;
            TSection section;
            if (!Read32(File, at + 8, section.VirtualSize) ||
                !Read32(File, at + 12, section.VirtualAddress) ||
                !Read32(File, at + 16, section.RawSize) ||
                !Read32(File, at + 20, section.RawOffset))
                return false;
            Sections.push_back(section);
        }
        return resourceRva != 0;
    }

    // The file offset of a virtual address that lies in a section's bytes in the file.
    std::optional<std::size_t> Offset(std::uint64_t rva) const {
        // For a section at address 0x1000 with raw offset 0x400, address 0x1010 maps to 0x410.
        // Addresses past RawSize but within VirtualSize exist only in memory, so they have no file
        // offset.
        for (const TSection& section : Sections) {
            const std::uint64_t span =
                section.VirtualSize > section.RawSize ? section.VirtualSize : section.RawSize;
            if (rva < section.VirtualAddress || rva - section.VirtualAddress >= span)
                continue;
            const std::uint64_t inSection = rva - section.VirtualAddress;
            if (inSection >= section.RawSize)
                return std::nullopt;
            const std::uint64_t offset = section.RawOffset + inSection;
            if (offset >= File.size())
                return std::nullopt;
            return static_cast<std::size_t>(offset);
        }
        return std::nullopt;
    }

    bool Read32At(std::uint64_t rva, std::uint32_t& value) const {
        const std::optional<std::size_t> at = Offset(rva);
        return at && Read32(File, *at, value);
    }

    std::string_view Bytes() const { return File; }

private:
    struct TSection {
        std::uint32_t VirtualSize = 0;
        std::uint32_t VirtualAddress = 0;
        std::uint32_t RawSize = 0;
        std::uint32_t RawOffset = 0;
    };

    std::string_view File;
    std::vector<TSection> Sections;
};

// The entry of a resource directory with the given number, or the first entry when none is
// asked for (nullopt); gives the entry's offset field.
std::optional<std::uint32_t> FindEntry(const TPeImage& image, std::uint64_t resourceRva,
                                       std::uint32_t directory, std::optional<std::uint32_t> id) {
    const std::uint64_t at = resourceRva + directory;
    std::uint32_t counts = 0;
    if (!image.Read32At(at + 12, counts))
        return std::nullopt;
    // The low half counts the named entries and the high half the numbered ones, so 0x00020001
    // means three entries.
    const std::uint32_t entries = (counts & 0xFFFF) + (counts >> 16);
    std::optional<std::uint32_t> first;
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint32_t name = 0;
        std::uint32_t offset = 0;
        if (!image.Read32At(at + 16 + std::uint64_t{i} * 8, name) ||
            !image.Read32At(at + 20 + std::uint64_t{i} * 8, offset))
            return std::nullopt;
        if (!first)
            first = offset;
        // With NamedEntryBit set the field refers to a string and is not a number to compare.
        if (id && (name & NamedEntryBit) == 0 && name == *id)
            return offset;
    }
    return id ? std::nullopt : first;
}

// A node of a version block: length, value length and type, a key, the value, the children.
struct TVersionNode {
    std::size_t End = 0;
    std::u16string Key;
    std::size_t ValueStart = 0;
    std::size_t ValueBytes = 0;
    bool IsText = false;
    std::size_t ChildrenStart = 0;
};

std::size_t Align4(std::size_t at) {
    return (at + 3) & ~std::size_t{3};
}

// The node that starts at the offset and ends no later than the limit; none when malformed.
std::optional<TVersionNode> ReadNode(std::string_view block, std::size_t start, std::size_t limit) {
    std::uint16_t length = 0;
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    // A length below the six header bytes is refused, which also guarantees that FindChild moves
    // forward with each child.
    if (!Read16(block, start, length) || !Read16(block, start + 2, valueLength) ||
        !Read16(block, start + 4, type) || length < 6)
        return std::nullopt;
    TVersionNode node;
    node.End = start + length < limit ? start + length : limit;
    std::size_t at = start + 6;
    for (;;) {
        std::uint16_t unit = 0;
        if (at + 2 > node.End || !Read16(block, at, unit))
            return std::nullopt;
        at += 2;
        if (unit == 0)
            break;
        node.Key += static_cast<char16_t>(unit);
    }
    // Padding counts from the start of the block, not of the node. The root key VS_VERSION_INFO
    // ends at 6 + 32 = 38, so its value starts at 40. Clipping to End keeps the subtraction below
    // from wrapping.
    node.ValueStart = Align4(at) < node.End ? Align4(at) : node.End;
    node.IsText = type == 1;
    // A text length counts UTF-16 units and any other length counts bytes, so a text length of 6
    // means 12 bytes.
    const std::size_t wanted = node.IsText ? std::size_t{valueLength} * 2 : valueLength;
    node.ValueBytes = wanted < node.End - node.ValueStart ? wanted : node.End - node.ValueStart;
    node.ChildrenStart = Align4(node.ValueStart + node.ValueBytes);
    return node;
}

char16_t FoldUnit(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameKey(const std::u16string& key, std::string_view name) {
    if (key.size() != name.size())
        return false;
    // One byte of the name is compared with one UTF-16 unit; going through unsigned char keeps
    // bytes above 127 from being sign-extended.
    for (std::size_t i = 0; i < key.size(); ++i)
        if (FoldUnit(key[i]) != FoldUnit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

std::optional<TVersionNode> FindChild(std::string_view block, const TVersionNode& parent,
                                      std::string_view name) {
    std::size_t at = parent.ChildrenStart;
    while (at + 6 <= parent.End) {
        const std::optional<TVersionNode> child = ReadNode(block, at, parent.End);
        // One malformed child ends the search, since the place of its next sibling is unknown.
        if (!child)
            return std::nullopt;
        if (SameKey(child->Key, name))
            return child;
        at = Align4(child->End);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindVersionResource(std::string_view file) {
    TPeImage image(file);
    std::uint32_t resourceRva = 0;
    if (!image.Load(resourceRva))
        return std::nullopt;
    // Offsets in the directories count from the start of the resource directory, and their top bit
    // tells a further directory from a data entry.
    const std::optional<std::uint32_t> types =
        FindEntry(image, resourceRva, 0, VersionResourceType);
    if (!types || (*types & SubdirectoryBit) == 0)
        return std::nullopt;
    std::optional<std::uint32_t> names =
        FindEntry(image, resourceRva, *types & ~SubdirectoryBit, VersionResourceId);
    // When no resource of this type has the number 1, the first one listed is taken.
    if (!names)
        names = FindEntry(image, resourceRva, *types & ~SubdirectoryBit, std::nullopt);
    if (!names || (*names & SubdirectoryBit) == 0)
        return std::nullopt;
    const std::optional<std::uint32_t> language =
        FindEntry(image, resourceRva, *names & ~SubdirectoryBit, std::nullopt);
    if (!language || (*language & SubdirectoryBit) != 0)
        return std::nullopt;
    std::uint32_t dataRva = 0;
    std::uint32_t size = 0;
    // The data entry holds an address relative to the image, not to the resource directory, and
    // then the size; the address therefore goes through Offset on its own.
    if (!image.Read32At(std::uint64_t{resourceRva} + *language, dataRva) ||
        !image.Read32At(std::uint64_t{resourceRva} + *language + 4, size) || size == 0)
        return std::nullopt;
    const std::optional<std::size_t> at = image.Offset(dataRva);
    // Offset gives only positions below the file's size, so this subtraction cannot wrap.
    if (!at || image.Bytes().size() - *at < size)
        return std::nullopt;
    return std::string(image.Bytes().substr(*at, size));
}

std::optional<std::string> QueryVersionValue(std::string_view block, std::string_view subBlock) {
    std::optional<TVersionNode> node = ReadNode(block, 0, block.size());
    std::size_t at = 0;
    while (node && at < subBlock.size()) {
        std::size_t end = subBlock.find('\\', at);
        if (end == std::string_view::npos)
            end = subBlock.size();
        // Empty pieces are skipped, so "\" stays at the root, while "\VarFileInfo\Translation"
        // goes down two levels.
        if (end > at)
            node = FindChild(block, *node, subBlock.substr(at, end - at));
        at = end + 1;
    }
    if (!node)
        return std::nullopt;
    const std::string_view value = block.substr(node->ValueStart, node->ValueBytes);
    return node->IsText ? Utf16LeToUtf8(value) : std::string(value);
}

std::optional<std::string> ReadVersionValue(std::string_view file, std::string_view subBlock) {
    const std::optional<std::string> block = FindVersionResource(file);
    if (!block)
        return std::nullopt;
    return QueryVersionValue(*block, subBlock);
}

} // namespace quillery
