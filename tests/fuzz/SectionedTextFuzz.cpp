// The sectioned text and the store built on it on any text: what one parse and render gives is
// stable under another, in both readings of indented headers and through the store, and the
// store's reads take whatever the text holds.
#include "FuzzSupport.h"

#include "database/store/MyIniFile.h"
#include "util/SectionedText.h"

#include <string>
#include <vector>

using namespace quillery;

namespace {

std::string ParsedAndRendered(std::string_view text, TIndentedHeaders indented) {
    TSections sections;
    ParseSectionedText(text, sections, indented);
    return RenderSectionedText(sections);
}

void CheckStableText(std::string_view text, TIndentedHeaders indented) {
    const std::string once = ParsedAndRendered(text, indented);
    fuzz::Check(ParsedAndRendered(once, indented) == once, "parse and render is stable");
}

// Every value and list of the section through the store's reads; a list written back as the
// store writes lists reads back the same.
void ReadSection(TMyIniFile& store, const TSection& section) {
    fuzz::Check(store.SelectSection(section.Name), "a section of the text is found by its name");
    for (const TSubSection::TEntry& entry : section.Entries) {
        store.ReadInteger(entry.Key, 0);
        store.ReadInt64(entry.Key, 0);
        store.ReadBool(entry.Key, false);
        store.ReadText(entry.Key, "");
    }
    for (const TSubSection& subsection : section.Subsections) {
        std::vector<std::string> lines;
        if (!store.ReadStrings(subsection.Name, lines))
            continue;
        store.ReadText(subsection.Name, "");
        TMyIniFile written;
        written.NewSection("List");
        written.WriteStrings(subsection.Name, lines);
        std::vector<std::string> back;
        fuzz::Check(written.ReadStrings(subsection.Name, back) && back == lines,
                    "a list written back reads the same");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    CheckStableText(text, TIndentedHeaders::Subsections);
    CheckStableText(text, TIndentedHeaders::Sections);

    TMyIniFile store;
    store.SetText(text);
    const std::string once = store.GetText();
    TMyIniFile again;
    again.SetText(once);
    fuzz::Check(again.GetText() == once, "the store's text is stable");

    TSections sections;
    ParseSectionedText(text, sections);
    for (const auto& section : sections)
        ReadSection(store, *section);
    return 0;
}
