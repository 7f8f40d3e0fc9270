// The text of sectioned files: bracketed section headers, key=value entries and one level of
// named subsections under indented headers. Parses text into sections in the order they stand
// and renders sections back, with CR LF after every line; no files. The store and the direct
// writer build on it, and so does the simulated machine's description.
#pragma once

#include "util/StringUtils.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Key/value entries in the order they were added; keys are not unique.
struct TSubSection {
    std::string Name;
    struct TEntry {
        std::string Key;
        std::string Value;
    };
    std::vector<TEntry> Entries;

    void Add(std::string_view key, std::string_view value) {
        Entries.push_back({std::string(key), std::string(value)});
    }
    // The value of the first entry whose key matches ignoring case, or none.
    const std::string* Find(std::string_view key) const {
        for (const TEntry& entry : Entries)
            if (SameText(entry.Key, key))
                return &entry.Value;
        return nullptr;
    }
};

// A section with its own entries and one level of named subsections (names not unique).
struct TSection : TSubSection {
    std::vector<TSubSection> Subsections;

    // The first subsection whose name matches ignoring case, or none.
    const TSubSection* FindSubsection(std::string_view name) const {
        for (const TSubSection& subsection : Subsections)
            if (SameText(subsection.Name, name))
                return &subsection;
        return nullptr;
    }
};

using TSections = std::vector<std::unique_ptr<TSection>>;

// What a header indented by a blank opens: a subsection of the section above it, as the system
// writes its files, or a section of its own, for descriptions written by hand.
enum class TIndentedHeaders { Subsections, Sections };

// Appends the sections of the text in the order they stand; a repeated name gives another
// section. Lines end at CR LF, CR or LF, and a NUL ends the text. Each line is trimmed of codes
// below 33; lines of fewer than two characters, headers with an empty name, lines without "=",
// entries with an empty key and entries before the first section are skipped. A key is the text
// before the first "=", trimmed; the value is the rest of the trimmed line, so blanks after the
// "=" stay. Once a subsection has started, every entry up to the next section is its own.
void ParseSectionedText(std::string_view text, TSections& sections,
                        TIndentedHeaders indented = TIndentedHeaders::Subsections);
// How many sections, subsections and entries the text would give at most, without parsing it:
// the header lines with a name and the lines with a key before an "=".
std::size_t CountSectionedEntries(std::string_view text);
// "[name]", then " key=value" for each entry, then for each subsection " [name]" and its
// entries as "  key=value"; no blank lines.
std::string RenderSectionedText(const TSections& sections);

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
