/*
 * Builds a file dialog's filter from lines of text: "Text Files (*.txt)" becomes "Text Files
 * (*.txt)|*.txt|".
 */
#include "database/properties/ICPFileFilter.h"

#include "database/properties/ICPValueText.h"
#include "util/StringUtils.h"

namespace quillery {

std::string MyStrToFilter(std::string_view lines) {
    std::string filter;
    for (const std::string& line : TextLines(lines)) {
        const std::size_t open = line.find('(');
        if (open == std::string::npos)
            continue;
        // Without a closing parenthesis, the patterns run to the end of the line.
        const std::size_t close = line.find(')', open + 1);
        const std::string description = TrimControls(std::string_view(line).substr(0, open));
        const std::string patterns = TrimControls(std::string_view(line).substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        // A line such as "(*.txt)" has no description and is left out.
        if (description.empty() || patterns.empty())
            continue;
        filter += line + "|" + patterns + "|";
    }
    return filter;
}

} // namespace quillery
