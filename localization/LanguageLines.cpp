/*
 * Reads and writes single lines of a language file. ParseKeyLine and KeyLine are the two
 * directions for a whole line, Merge and Unmerge the two directions for line breaks inside a text.
 * A "|" that was in a text before Merge also comes back as a line break, which is why filters go
 * through FilterText afterwards.
 */
#include "localization/LanguageLines.h"

#include "util/StringUtils.h"

namespace quillery {

std::optional<TKeyLine> ParseKeyLine(std::string_view line) {
    // Trimming comes first, so an indented "#" still starts a comment.
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return std::nullopt;
    // Only the first "=" splits: "Key = a=b" gives the key "Key" and the text "a=b".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    TKeyLine parsed{TrimBlanks(std::string_view(trimmed).substr(0, equals)),
                    TrimBlanks(std::string_view(trimmed).substr(equals + 1))};
    if (parsed.Key.empty())
        return std::nullopt;
    return parsed;
}

std::string Merge(std::string_view text) {
    std::string merged;
    merged.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            merged += '|';
        else if (c != '\r')
            merged += c;
    }
    return merged;
}

std::string Unmerge(std::string_view text) {
    return ReplaceAll(text, "|", "\r\n");
}

std::string FilterText(std::string_view text) {
    return ReplaceAll(text, "\r\n", "|");
}

std::string KeyLine(std::string_view key, std::size_t width, std::string_view text) {
    std::string line(key);
    if (line.size() < width)
        line.append(width - line.size(), ' ');
    line += " = ";
    line += text;
    return line;
}

} // namespace quillery
