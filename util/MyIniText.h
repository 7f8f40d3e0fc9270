// The text layout of sectioned files, shared by the store and the direct writer: line splitting,
// section and entry lines, and lists written as a subsection of numbered items.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Calls onLine for every line of the text, split at CR LF, CR or LF; a line break at the very
// end starts no further line.
template <typename OnLine> void ForEachLine(std::string_view text, OnLine onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (end == text.size()) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

// Section lines stand at the left; a section's entries and subsections are indented by one
// blank, a subsection's entries by two.
inline void AppendSectionLine(std::string& text, std::string_view indent, std::string_view name) {
    text.append(indent).append("[").append(name).append("]\r\n");
}

inline void AppendEntryLine(std::string& text, std::string_view indent, std::string_view key,
                            std::string_view value) {
    text.append(indent).append(key).append("=").append(value).append("\r\n");
}

// The entries of a list written as a subsection: "Count", then "Item" n for each line.
template <typename OnEntry>
void ForEachListEntry(const std::vector<std::string>& lines, OnEntry onEntry) {
    onEntry("Count", std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        onEntry("Item" + std::to_string(i), lines[i]);
}

} // namespace quillery
