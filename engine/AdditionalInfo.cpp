/*
 * Splits a small text file into lines and each line into a name and a value, which go into two
 * lists in step, so that the same index in both belongs to one pair.
 */
#include "engine/AdditionalInfo.h"

#include "util/StringUtils.h"

namespace quillery {

void ParseAdditionalInfo(std::string_view text, TNameList& names, TNameList& values) {
    // A zero byte ends the text, as it ends the report the pairs go into.
    text = text.substr(0, text.find('\0'));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string line =
            TrimControls(ReplaceAll(text.substr(start, end - start), "\r", ""));
        start = end + 1;
        // The first separator of either kind counts: "Site:A=3" gives the name "Site" and the
        // value "A=3".
        const std::size_t separator = line.find_first_of(":=");
        if (separator == std::string::npos)
            continue;
        const std::string name = TrimControls(line.substr(0, separator));
        const std::string value = TrimControls(line.substr(separator + 1));
        if (name.empty() || value.empty())
            continue;
        names.Add(name);
        values.Add(value);
    }
}

void ReadAdditionalInfo(Machine& machine, TNameList& names, TNameList& values) {
    for (const char* path : {"C:\\Inventory.txt", "C:\\Inventory.ini"}) {
        if (!machine.FileExists(path))
            continue;
        if (const auto text = machine.ReadFile(path))
            ParseAdditionalInfo(*text, names, values);
        // The first file that exists ends the search, even when it could not be read or held no
        // pairs.
        return;
    }
}

} // namespace quillery
