// The line rules of language files: reading a key line, keeping a text with line breaks on one
// line, and writing a padded key line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

struct TKeyLine {
    std::string Key;
    std::string Text;
};

// Blanks trimmed; empty lines and lines that begin with "#" are no key lines. The key is the
// text before the first "=", the text what follows it, both trimmed of blanks; a line without
// "=" or with an empty key has none. The text may be empty.
std::optional<TKeyLine> ParseKeyLine(std::string_view line);

// One line for the file: each LF becomes "|", each CR is dropped.
std::string Merge(std::string_view text);
// The reverse of Merge when a file is loaded: each "|" becomes CR LF.
std::string Unmerge(std::string_view text);
// A file-dialog filter as loaded: its "|" separators came back as CR LF and turn into "|" again.
std::string FilterText(std::string_view text);

// The key padded with blanks to the width (never cut), " = " and the text as given.
std::string KeyLine(std::string_view key, std::size_t width, std::string_view text);

} // namespace quillery
