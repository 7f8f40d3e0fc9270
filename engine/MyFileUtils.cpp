/*
 * Trims a path and puts it under the program folder unless it has a drive colon, a leading double
 * backslash or a native absolute form; a blank path stays empty.
 */
#include "engine/MyFileUtils.h"

#include "engine/StringUtils.h"
#include "engine/platform/Paths.h"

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
