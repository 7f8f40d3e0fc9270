// Writes the text a sectioned store would save, straight from the writes and without keeping a
// store, for files that are written whole in one go (the data files): sections come out sorted
// by name ignoring case, equal names in the order written, exactly as the store saves them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TMyIniWriter {
public:
    // Starts a section; later writes go into it.
    void NewSection(std::string_view name);
    // Writes address the current section and do nothing before the first one.
    void WriteString(std::string_view key, std::string_view value);
    void WriteInteger(std::string_view key, std::int64_t value);
    // Empty values write nothing; values with line feeds become a list subsection.
    void WriteText(std::string_view key, std::string_view value);

    std::string GetText() const;

private:
    struct TPart {
        std::string Name;
        std::string Entries;
        std::string Subsections;
    };
    std::vector<TPart> Parts;
};

} // namespace quillery
