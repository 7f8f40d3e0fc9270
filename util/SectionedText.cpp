/*
 * Turns sectioned text into a tree of sections and back, and estimates the number of its parts.
 * Parsing goes line by line and remembers the section and subsection opened last, which receive
 * the entries that follow. Rendering indents subsection headers by one blank, which is what the
 * default parse recognises them by.
 */
#include "util/SectionedText.h"

#include "util/StringUtils.h"

namespace quillery {

namespace {

// One loop for each reading of indented headers, so that the store's parse pays nothing for the
// other.
template <TIndentedHeaders Indented> void Parse(std::string_view text, TSections& sections) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    TSection* section = nullptr;
    TSubSection* subsection = nullptr;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty())
            return;
        // Must be read before the trim below removes the blank.
        const bool opensSubsection =
            Indented == TIndentedHeaders::Subsections && line.front() == ' ';
        line = TrimControlsView(line);
        if (line.size() < 2)
            return;
        // Headers are tested before entries, so "[a=b]" is a header named "a=b".
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = TrimControlsView(line.substr(1, line.size() - 2));
            if (name.empty())
                return;
            // An indented header before the first section opens nothing, and its entries are
            // skipped too, as there is no section to hold them.
            if (!opensSubsection) {
                auto added = std::make_unique<TSection>();
                added->Name = name;
                // The section lives on the heap, so this pointer stays valid when the vector of
                // sections grows.
                section = added.get();
                subsection = nullptr;
                sections.push_back(std::move(added));
            } else if (section) {
                section->Subsections.emplace_back();
                // Taken anew after each addition, since a growing vector may move its subsections.
                subsection = &section->Subsections.back();
                subsection->Name = name;
            }
            return;
        }
        const std::size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            return;
        const std::string_view key = TrimControlsView(line.substr(0, equals));
        if (key.empty())
            return;
        (subsection ? *subsection : *section).Add(key, line.substr(equals + 1));
    });
}

} // namespace

void ParseSectionedText(std::string_view text, TSections& sections, TIndentedHeaders indented) {
    if (indented == TIndentedHeaders::Subsections)
        Parse<TIndentedHeaders::Subsections>(text, sections);
    else
        Parse<TIndentedHeaders::Sections>(text, sections);
}

// Uses the same line tests as Parse but does not track sections, so entries before the first
// section count as well. That makes the result an upper bound.
std::size_t CountSectionedEntries(std::string_view text) {
    std::size_t count = 0;
    ForEachLine(text.substr(0, text.find('\0')), [&count](std::string_view line) {
        line = TrimControlsView(line);
        if (line.size() < 2)
            return;
        if (line.front() == '[' && line.back() == ']') {
            if (!TrimControlsView(line.substr(1, line.size() - 2)).empty())
                ++count;
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && !TrimControlsView(line.substr(0, equals)).empty())
            ++count;
    });
    return count;
}

std::string RenderSectionedText(const TSections& sections) {
    std::string text;
    for (const auto& section : sections) {
        AppendSectionLine(text, "", section->Name);
        // A section's own entries come before its subsections; written after one, they would be
        // read back as entries of that subsection.
        for (const TSubSection::TEntry& entry : section->Entries)
            AppendEntryLine(text, " ", entry.Key, entry.Value);
        for (const TSubSection& subsection : section->Subsections) {
            AppendSectionLine(text, " ", subsection.Name);
            for (const TSubSection::TEntry& entry : subsection.Entries)
                AppendEntryLine(text, "  ", entry.Key, entry.Value);
        }
    }
    return text;
}

} // namespace quillery
