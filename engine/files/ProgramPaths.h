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
// A relative name (one that ProgramFilePath would put inside the program's folder) is taken
// inside the folder, itself named like ProgramFolderPath names one ("Inventory" and "*.ini"
// give the program's "Inventory" folder and "*.ini"); any other name is ProgramFilePath's.
std::string FolderFilePath(std::string_view folder, std::string_view name);
// Trimmed of blanks; a path inside the program's folder (its beginning compared ignoring case)
// loses that folder, anything else stays.
std::string RelativeToProgram(std::string_view path);

} // namespace quillery
