/*
 * Maps language names to files and converts between file text and lines. Reading accepts mixed
 * line ends while saving writes a single kind, so a file read and saved again may differ in its
 * bytes though its lines are the same.
 */
#include "localization/LanguageFile.h"

#include "engine/files/MyFile.h"
#include "engine/files/ProgramPaths.h"
#include "engine/platform/io/File.h"

namespace quillery {

std::string LanguageFilePath(std::string_view languageName) {
    return ProgramFolderPath("Languages") + std::string(languageName) + ".lng";
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one break, but a blank line is kept: "a\r\n\r\nb" gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadLanguageFile(std::string_view path) {
    const std::string resolved(path);
    if (!FileExistsAt(resolved))
        return std::nullopt;
    TMyFile file;
    if (!file.Open(resolved, FileRead))
        return std::vector<std::string>();
    return SplitLines(file.ReadAll());
}

bool SaveLanguageFile(std::string_view path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    // A line that itself contains a break is written as it is and comes back as several lines.
    return SaveFileSafely(path, text) == TSaveResult::Saved;
}

} // namespace quillery
