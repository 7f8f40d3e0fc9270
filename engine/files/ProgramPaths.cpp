/*
 * Resolves names against the program's folder, with small predicates that sort a trimmed text into
 * ftp address, absolute path or relative name. FolderFilePath treats only relative names itself
 * and hands the others to ProgramFilePath, so both agree on what stands alone.
 */
#include "engine/files/ProgramPaths.h"

#include "engine/platform/io/Paths.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

bool IsAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.rfind("\\\\", 0) == 0 ||
           IsNativeAbsolutePath(path);
}

bool IsFtpAddress(const std::string& path) {
    // A text shorter than six characters is compared as it is, since substr stops at its end.
    return SameText(std::string_view(path).substr(0, 6), "ftp://");
}

// A trimmed name that lies inside the program's folder.
bool IsProgramRelative(const std::string& trimmed) {
    return !trimmed.empty() && !IsFtpAddress(trimmed) && !IsAbsolute(trimmed);
}

// A relative name with either separator, doubled ones read as one, as this platform reads it.
std::string RelativePart(const std::string& trimmed) {
    // Slashes are turned before doubled separators are joined, so "a/\b" also ends up with a
    // single separator.
    return NativePath(ReplaceAll(ReplaceAll(trimmed, "/", "\\"), "\\\\", "\\"));
}

} // namespace

std::string ProgramFilePath(std::string_view name) {
    const std::string trimmed = TrimBlanks(name);
    if (trimmed.empty() || IsFtpAddress(trimmed))
        return trimmed;
    if (IsAbsolute(trimmed))
        return NativePath(trimmed);
    return ProgramFolder() + RelativePart(trimmed);
}

std::string ProgramFolderPath(std::string_view name) {
    std::string folder = TrimBlanks(name);
    // An empty name gets no separator; it would otherwise turn into "\" instead of leaving just
    // the program's folder.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    if (IsAbsolute(folder))
        return NativePath(folder);
    return ProgramFolder() + NativePath(folder);
}

std::string FolderFilePath(std::string_view folder, std::string_view name) {
    const std::string trimmed = TrimBlanks(name);
    if (!IsProgramRelative(trimmed))
        return ProgramFilePath(trimmed);
    return ProgramFolderPath(folder) + RelativePart(trimmed);
}

std::string RelativeToProgram(std::string_view path) {
    std::string trimmed = TrimBlanks(path);
    const std::string folder = ProgramFolder();
    if (SameText(std::string_view(trimmed).substr(0, folder.size()), folder))
        trimmed.erase(0, folder.size());
    return trimmed;
}

} // namespace quillery
