// Where the program lives and how a path text of the system reads on this platform.
#pragma once

#include <string>

namespace quillery {

// The folder of the running program, ending with a separator; QUILLERY_HOME overrides it.
std::string ProgramFolder();
// The user's home folder, without a trailing separator.
std::string HomeFolder();
// True when the text is an absolute path of this platform.
bool IsNativeAbsolutePath(const std::string& path);
// A path text as this platform reads it. A drive path ("C:\Export.txt") names the same file in
// the user's home folder; backslashes separate folders.
std::string NativePath(const std::string& path);

} // namespace quillery
