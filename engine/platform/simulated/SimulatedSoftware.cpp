// The simulated machine's special folders, folder listings and version resources. Folders are
// those the machine's file paths imply; version resources are read from the files' bytes.
#include "engine/platform/VersionResource.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "util/StringUtils.h"

#include <algorithm>

namespace quillery {

namespace {

constexpr std::uint32_t DirectoryAttribute = 0x10;
constexpr std::uint32_t ArchiveAttribute = 0x20;

// "*" stands for any run of characters and "?" for one; case is ignored.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldAsciiChar(pattern[p]) == FoldAsciiChar(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool IsDriveRoot(const std::string& folder) {
    return folder.size() == 3 && folder[1] == ':';
}

} // namespace

std::optional<std::string> TSimulatedMachine::SpecialFolderPath(int folderId) {
    const auto found = SpecialFolders.find(folderId);
    if (found == SpecialFolders.end())
        return std::nullopt;
    return found->second;
}

std::vector<TFolderEntry> TSimulatedMachine::ListFolder(const std::string& folder,
                                                        const std::string& pattern) {
    std::string prefix = FoldAscii(folder);
    if (prefix.empty() || prefix.back() != '\\')
        prefix += '\\';
    std::vector<TFolderEntry> found;
    // The paths below the folder are adjacent in the map, those of one subfolder among them too.
    for (auto it = FilePaths.lower_bound(prefix);
         it != FilePaths.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const std::string rest = it->second.substr(prefix.size());
        const std::size_t separator = rest.find('\\');
        if (separator == std::string::npos) {
            found.push_back({rest, ArchiveAttribute});
            continue;
        }
        const std::string name = rest.substr(0, separator);
        if (found.empty() || found.back().Attributes != DirectoryAttribute ||
            !SameTextAscii(found.back().Name, name))
            found.push_back({name, DirectoryAttribute});
    }
    if (found.empty())
        return {};
    std::stable_sort(found.begin(), found.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
        return FoldAscii(a.Name) < FoldAscii(b.Name);
    });
    // A folder other than a drive root lists itself and its parent first.
    if (!IsDriveRoot(prefix))
        found.insert(found.begin(), {{".", DirectoryAttribute}, {"..", DirectoryAttribute}});
    std::vector<TFolderEntry> entries;
    for (TFolderEntry& entry : found)
        if (MatchesPattern(entry.Name, pattern))
            entries.push_back(std::move(entry));
    return entries;
}

std::optional<std::string> TSimulatedMachine::QueryFileVersionValue(const std::string& file,
                                                                    const std::string& subBlock) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes)
        return std::nullopt;
    return ReadVersionValue(*bytes, subBlock);
}

} // namespace quillery
