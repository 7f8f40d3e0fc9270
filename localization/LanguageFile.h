// Language files on disk: where a language's file lies, reading it as lines and writing lines
// back with CR LF line ends through the safe save.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// The language's ".lng" file in the "Languages" folder of the program's folder.
std::string LanguageFilePath(std::string_view languageName);

// The lines of a text split at CR LF, CR or LF; a break at the very end starts no line.
std::vector<std::string> SplitLines(std::string_view text);

// None when the file does not exist; a file that exists but cannot be read gives no lines.
std::optional<std::vector<std::string>> ReadLanguageFile(std::string_view path);

// Each line followed by CR LF; false when the file could not be replaced (the old one stays).
bool SaveLanguageFile(std::string_view path, const std::vector<std::string>& lines);

} // namespace quillery
