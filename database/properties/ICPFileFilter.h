// The file-type filter of a File property, as a file dialog takes it.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// For every line "description (patterns)" with both parts not empty: the line, "|", the
// patterns and "|". Other lines are skipped.
std::string MyStrToFilter(std::string_view lines);

} // namespace quillery
