// How the programs' path texts resolve: program-relative unless absolute.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Trimmed of blanks; an empty text, a drive path ("C:..."), a network path ("\\server...")
// or an absolute path of this platform stands as it is; anything else is taken inside the
// program's folder.
std::string ResolvePath(std::string_view path);

} // namespace quillery
