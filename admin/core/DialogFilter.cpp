/*
 * Splits the filter at its bars into description and pattern pairs and rewrites each pair as one
 * entry of the dialog's type list.
 */
#include "admin/core/DialogFilter.h"

#include "util/StringUtils.h"

namespace quillery {

std::vector<std::string> FileDialogFilters(std::string_view filter) {
    // The two-character line break must be replaced first, or its "\r" would stay at the end of a
    // part.
    std::string text = ReplaceAll(ReplaceAll(filter, "\r\n", "|"), "\n", "|");
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    std::vector<std::string> entries;
    // A last part without a partner is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        const std::string& pattern = parts[i + 1];
        // The dialog separates patterns by blanks, the filter by ";".
        std::string patterns;
        for (const std::string& one : SplitText(ReplaceAll(pattern, ";", " "), ' '))
            patterns += (patterns.empty() ? "" : " ") + one;
        if (patterns.empty())
            continue;
        // Compared with the pattern as the filter writes it, before ";" becomes a blank: "Images
        // (*.png;*.jpg)" loses its bracket here and ends as "Images (*.png *.jpg)".
        const std::string shown = "(" + pattern + ")";
        if (description.ends_with(shown))
            description.erase(description.size() - shown.size());
        while (!description.empty() && description.back() == ' ')
            description.pop_back();
        entries.push_back((description.empty() ? patterns : description) + " (" + patterns + ")");
    }
    return entries;
}

} // namespace quillery
