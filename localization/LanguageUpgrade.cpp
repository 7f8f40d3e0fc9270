/*
 * Works on the lines of a language file in place, in two passes over key sets taken beforehand.
 * The first pass deletes outdated key lines, the second appends the missing ones in the order of
 * the current lines. With keys A and B in the file and b and C in the current lines, A goes, B
 * stays with its translation, C is appended, and the counts are 1 and 1.
 */
#include "localization/LanguageUpgrade.h"

#include "localization/LanguageLines.h"
#include "util/StringUtils.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace quillery {

namespace {

struct TIgnoreCaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return CompareText(a, b) < 0;
    }
};

using TKeySet = std::set<std::string, TIgnoreCaseLess>;

std::optional<std::string> LineKey(std::string_view line) {
    auto parsed = ParseKeyLine(line);
    if (!parsed)
        return std::nullopt;
    return std::move(parsed->Key);
}

TKeySet KeysOf(const std::vector<std::string>& lines) {
    TKeySet keys;
    for (const std::string& line : lines)
        if (auto key = LineKey(line))
            keys.insert(std::move(*key));
    return keys;
}

} // namespace

TUpgradeCounts Upgrage(std::vector<std::string>& fileLines,
                       const std::vector<std::string>& currentLines) {
    const TKeySet currentKeys = KeysOf(currentLines);
    const TKeySet fileKeys = KeysOf(fileLines);
    TUpgradeCounts counts;

    // Runs from the last line to the first, so that an erase shifts only lines already visited;
    // the test before the decrement ends the unsigned index at 0.
    for (std::size_t i = fileLines.size(); i-- > 0;) {
        const auto key = LineKey(fileLines[i]);
        if (key && !currentKeys.contains(*key)) {
            fileLines.erase(fileLines.begin() + static_cast<std::ptrdiff_t>(i));
            ++counts.Deleted;
        }
    }

    for (const std::string& line : currentLines) {
        const auto key = LineKey(line);
        if (!key || fileKeys.contains(*key))
            continue;
        // The marker is written once, before the first added key, so an upgrade that adds nothing
        // leaves no marker. It begins with "#", so later upgrades keep it as a comment.
        if (counts.Added == 0) {
            if (!fileLines.empty() && !fileLines.back().empty())
                fileLines.emplace_back();
            fileLines.emplace_back(UpgradeMarker);
            fileLines.emplace_back();
        }
        fileLines.push_back(line);
        ++counts.Added;
    }
    return counts;
}

} // namespace quillery
