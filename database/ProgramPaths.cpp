/*
 * Resolves names from the configuration to paths this platform opens: absolute ones are only
 * converted, others are put behind the program's folder.
 */
#include "database/ProgramPaths.h"

#include "engine/StringUtils.h"
#include "engine/platform/Paths.h"

namespace quillery {

namespace {

bool IsAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.rfind("\\\\", 0) == 0 ||
           IsNativeAbsolutePath(path);
}

bool IsFtpAddress(const std::string& path) {
    // A text shorter than six characters is compared whole, so substr cannot fail here.
    return SameText(std::string_view(path).substr(0, 6), "ftp://");
}

} // namespace

std::string ProgramFilePath(std::string_view name) {
    const std::string trimmed = TrimBlanks(name);
    if (trimmed.empty() || IsFtpAddress(trimmed))
        return trimmed;
    if (IsAbsolute(trimmed))
        return NativePath(trimmed);
    // Slashes are turned first so that mixed pairs collapse too: "a//b" becomes "a\\b", then
    // "a\b".
    const std::string relative = ReplaceAll(ReplaceAll(trimmed, "/", "\\"), "\\\\", "\\");
    return ProgramFolder() + NativePath(relative);
}

std::string ProgramFolderPath(std::string_view name) {
    std::string folder = TrimBlanks(name);
    // An empty name stays empty, so no second separator follows the program's folder.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    if (IsAbsolute(folder))
        return NativePath(folder);
    return ProgramFolder() + NativePath(folder);
}

} // namespace quillery
