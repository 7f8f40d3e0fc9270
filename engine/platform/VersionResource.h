// A program's version resource read from the file's bytes on any platform: the version block of
// a PE file, and the value of one of its sub-blocks as the system's version query gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// The version block (the resource of type 16) of a PE file; none when the bytes are not a PE
// file, have no version resource or end before it.
std::optional<std::string> FindVersionResource(std::string_view file);

// The value of a sub-block of a version block, named by its path from the root ("\" the fixed
// file information, "\VarFileInfo\Translation", "\StringFileInfo\040904E4\ProductName"); names
// ignore case. A text value is given as UTF-8 with as many characters as the value counts (its
// terminating zero included when counted); any other value as its bytes. None when a name on the
// path is missing or the block is malformed.
std::optional<std::string> QueryVersionValue(std::string_view block, std::string_view subBlock);

// Both steps on the bytes of a file.
std::optional<std::string> ReadVersionValue(std::string_view file, std::string_view subBlock);

} // namespace quillery
