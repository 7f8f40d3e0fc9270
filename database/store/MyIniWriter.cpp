/*
 * Renders sections while they are being written. NewSection opens a part, the writes append
 * finished lines to the last part, and GetText puts the parts together in name order, so
 * NewSection has to come before the first write. Each part keeps entries and subsections in
 * separate strings.
 */
#include "database/store/MyIniWriter.h"

#include "util/SectionedText.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <numeric>

namespace quillery {

void TMyIniWriter::NewSection(std::string_view name) {
    Parts.push_back({std::string(name), {}, {}});
}

void TMyIniWriter::WriteString(std::string_view key, std::string_view value) {
    if (!Parts.empty())
        AppendEntryLine(Parts.back().Entries, " ", key, value);
}

void TMyIniWriter::WriteInteger(std::string_view key, std::int64_t value) {
    WriteString(key, std::to_string(value));
}

void TMyIniWriter::WriteText(std::string_view key, std::string_view value) {
    if (value.empty() || Parts.empty())
        return;
    if (value.find('\n') == std::string_view::npos) {
        WriteString(key, value);
        return;
    }
    std::vector<std::string> lines;
    ForEachLine(value, [&lines](std::string_view line) { lines.emplace_back(line); });
    // An entry written after this list still goes into Entries and so comes out ahead of it; in
    // one shared string it would follow the subsection's lines.
    std::string& text = Parts.back().Subsections;
    AppendSectionLine(text, " ", key);
    ForEachListEntry(lines, [&text](std::string_view entryKey, std::string_view entryValue) {
        AppendEntryLine(text, "  ", entryKey, entryValue);
    });
}

std::string TMyIniWriter::GetText() const {
    // Indexes are sorted in place of the parts, so the last part stays the one that further writes
    // go into.
    std::vector<std::size_t> order(Parts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return CompareText(Parts[a].Name, Parts[b].Name) < 0;
    });
    std::size_t size = 0;
    for (const TPart& part : Parts)
        size += part.Name.size() + 4 + part.Entries.size() + part.Subsections.size();
    std::string text;
    text.reserve(size);
    for (const std::size_t i : order) {
        AppendSectionLine(text, "", Parts[i].Name);
        text.append(Parts[i].Entries).append(Parts[i].Subsections);
    }
    return text;
}

} // namespace quillery
