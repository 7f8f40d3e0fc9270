// Program files with a version resource, built byte for byte for tests: the version block
// (root, string table, translation) and a minimal PE file that carries it as its resource.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillery::builders {

struct TVersionStrings {
    std::uint16_t Language = 0x0409;
    std::uint16_t CodePage = 0x04E4;
    // Name and value pairs of the string table, values as UTF-8.
    std::vector<std::pair<std::string, std::string>> Strings;
    bool WithTranslation = true;
};

// One node of a version block: length, value length, type, key, value, children.
std::string VersionNode(const std::string& key, const std::string& value, bool text,
                        std::uint16_t valueLength, const std::vector<std::string>& children);

// A whole version block with the fixed file information, the string table of the language and
// code page, and (unless left out) the translation.
std::string VersionBlock(const TVersionStrings& strings);

// A PE file (PE32+ unless pe32) whose only section holds the resource directory with the block
// as the version resource under the given resource number.
std::string ProgramWithVersion(const std::string& block, bool pe32 = false,
                               std::uint32_t resourceId = 1);

// The program of the version strings, in one step.
std::string Program(const TVersionStrings& strings);

} // namespace quillery::builders
