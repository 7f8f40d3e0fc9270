// Paths of the administrator's program: names relative to the program's own folder, resolved
// to the path this platform opens.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Trimmed of blanks. An empty name and an "ftp://" address stand as they are; a drive path
// ("C:..."), a network path ("\\server...") or an absolute path of this platform names that
// file; anything else lies inside the program's folder, with "/" and "\" both separating
// folders and doubled separators read as one.
std::string ProgramFilePath(std::string_view name);
// A folder named like ProgramFilePath names a file, ending with a separator; an empty name
// gives the program's folder.
std::string ProgramFolderPath(std::string_view name);

} // namespace quillery
