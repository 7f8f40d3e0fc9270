/*
 * Builds version blocks and small PE files as byte strings, with numbers written low byte first. A
 * version block grows from the leaves up: VersionNode takes children that are already serialized,
 * so VersionBlock makes the strings, then their table, then the root. ProgramWithVersion puts such
 * a block behind a resource directory with fixed offsets, pads both to one section and sets the
 * headers before it.
 */
#include "engine/platform/VersionResourceBuilder.h"

#include <cstdio>

namespace quillery::builders {

namespace {

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Overwrites four bytes that must already exist: nearer to the end than that the string would
// grow, and beyond the end replace throws.
void Set32(std::string& out, std::size_t at, std::uint32_t value) {
    std::string bytes;
    Put32(bytes, value);
    out.replace(at, 4, bytes);
}

void Pad4(std::string& out) {
    while (out.size() % 4 != 0)
        out += '\0';
}

// UTF-8 to UTF-16LE for the characters of the basic plane, which the tests use.
std::string Utf16(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t unit = c;
        if (c >= 0xE0) {
            unit = (c & 0x0F) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            i += 3;
        } else if (c >= 0xC0) {
            // For example ü is C3 BC: 0x03 << 6 | 0x3C gives 0xFC, written as FC 00.
            unit = (c & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            i += 2;
        } else {
            ++i;
        }
        Put16(out, unit);
    }
    return out;
}

} // namespace

std::string VersionNode(const std::string& key, const std::string& value, bool text,
                        std::uint16_t valueLength, const std::vector<std::string>& children) {
    // Six bytes are held for the header from the start, so that Pad4 counts from the node's
    // beginning; the length is known only once the children are in.
    std::string node(6, '\0');
    node += Utf16(key);
    Put16(node, 0);
    Pad4(node);
    node += value;
    for (const std::string& child : children) {
        // Padding goes before a child, never after it, so the node's length ends at the last byte
        // of its last child.
        Pad4(node);
        node += child;
    }
    std::string head;
    Put16(head, static_cast<std::uint32_t>(node.size()));
    Put16(head, valueLength);
    Put16(head, text ? 1 : 0);
    node.replace(0, 6, head);
    return node;
}

std::string VersionBlock(const TVersionStrings& strings) {
    std::string fixed;
    Put32(fixed, 0xFEEF04BD);
    Put32(fixed, 0x00010000);
    fixed.resize(52, '\0');
    std::vector<std::string> entries;
    for (const auto& [name, value] : strings.Strings) {
        const std::string units = Utf16(value);
        // A text value's length counts UTF-16 units with the terminating zero, not bytes:
        // "Rechner" takes 14 bytes plus two and counts 8.
        entries.push_back(VersionNode(name, units + std::string(2, '\0'), true,
                                      static_cast<std::uint16_t>(units.size() / 2 + 1), {}));
    }
    char table[9];
    std::snprintf(table, sizeof table, "%04X%04X", strings.Language, strings.CodePage);
    std::vector<std::string> children = {
        VersionNode("StringFileInfo", "", true, 0, {VersionNode(table, "", true, 0, entries)})};
    if (strings.WithTranslation) {
        std::string translation;
        Put16(translation, strings.Language);
        Put16(translation, strings.CodePage);
        children.push_back(VersionNode("VarFileInfo", "", true, 0,
                                       {VersionNode("Translation", translation, false, 4, {})}));
    }
    return VersionNode("VS_VERSION_INFO", fixed, false, 52, children);
}

std::string ProgramWithVersion(const std::string& block, bool pe32, std::uint32_t resourceId) {
    constexpr std::uint32_t SectionRva = 0x1000;
    constexpr std::uint32_t SectionOffset = 0x200;
    const std::uint32_t optionalSize = pe32 ? 224 : 240;

    std::string file(0x40, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    Set32(file, 0x3C, 0x40);
    file += std::string("PE\0\0", 4);
    Put16(file, pe32 ? 0x14C : 0x8664); // machine
    Put16(file, 1);                     // sections
    Put32(file, 0);
    Put32(file, 0);
    Put32(file, 0);
    Put16(file, optionalSize);
    Put16(file, 0x22);
    const std::size_t optional = file.size();
    file.resize(optional + optionalSize, '\0');
    file[optional] = 0x0B;
    file[optional + 1] = pe32 ? 0x01 : 0x02;
    // The 16 directory entries of 8 bytes fill the rest of the optional header: 96 + 128 = 224, or
    // 112 + 128 = 240. Their count stands in the four bytes before them.
    const std::size_t directories = optional + (pe32 ? 96 : 112);
    Set32(file, directories - 4, 16);

    // Type 16, then the resource number, then one language, then the data entry and the block.
    std::string resources;
    // Appends a directory with one numbered entry, 24 bytes in all. The three levels therefore
    // start at 0, 0x18 and 0x30, the data entry at 0x48 and the block at 0x58. The high bit of a
    // target marks another directory instead of a data entry.
    const auto directory = [&](std::uint32_t id, std::uint32_t target) {
        resources += std::string(12, '\0');
        Put16(resources, 0);
        Put16(resources, 1);
        Put32(resources, id);
        Put32(resources, target);
    };
    directory(16, 0x80000000 | 0x18);
    directory(resourceId, 0x80000000 | 0x30);
    directory(0x0409, 0x48);
    Put32(resources, SectionRva + 0x58);
    Put32(resources, static_cast<std::uint32_t>(block.size()));
    Put32(resources, 0);
    Put32(resources, 0);
    resources += block;
    // Rounds up to whole 0x200 units: 700 bytes become 1024.
    const auto rawSize = static_cast<std::uint32_t>((resources.size() + 0x1FF) & ~0x1FFu);
    Set32(file, directories + 16, SectionRva);
    Set32(file, directories + 20, static_cast<std::uint32_t>(resources.size()));

    file += ".rsrc";
    file += std::string(3, '\0');
    Put32(file, static_cast<std::uint32_t>(resources.size()));
    Put32(file, SectionRva);
    Put32(file, rawSize);
    Put32(file, SectionOffset);
    file += std::string(12, '\0');
    Put32(file, 0x40000040);
    file.resize(SectionOffset, '\0');
    resources.resize(rawSize, '\0');
    return file + resources;
}

std::string Program(const TVersionStrings& strings) {
    return ProgramWithVersion(VersionBlock(strings));
}

} // namespace quillery::builders
