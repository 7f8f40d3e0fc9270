// A file-type filter of the message texts ("Text files (*.txt)|*.txt|All files (*.*)|*.*") as
// the entries of a file dialog's type list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// One entry per description and pattern pair, "description (patterns)" with the patterns
// separated by blanks, the pattern in brackets at the end of a description not repeated. A
// language file keeps the "|" as line breaks: they count as "|". A pair without a pattern is
// dropped.
std::vector<std::string> FileDialogFilters(std::string_view filter);

} // namespace quillery
