/*
 * Builds the path to open: the text is trimmed, tested for an absolute form by its first
 * characters, and otherwise put behind the program's folder.
 */
#include "engine/files/MyFileUtils.h"

#include "engine/platform/io/Paths.h"
#include "util/StringUtils.h"

namespace quillery {

std::string ResolvePath(std::string_view path) {
    const std::string trimmed = TrimBlanks(path);
    if (trimmed.empty())
        return trimmed;
    const bool standsAlone = (trimmed.size() >= 2 && trimmed[1] == ':') ||
                             trimmed.rfind("\\\\", 0) == 0 || IsNativeAbsolutePath(trimmed);
    if (standsAlone)
        return NativePath(trimmed);
    return ProgramFolder() + NativePath(trimmed);
}

} // namespace quillery
