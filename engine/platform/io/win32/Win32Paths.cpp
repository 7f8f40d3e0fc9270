// Paths on Windows: the program folder from the running module's file name, and path texts
// taken as they stand, since they are this platform's own.
#include "engine/platform/io/Paths.h"

#include "engine/platform/win32/Win32Api.h"

#include <vector>

namespace quillery {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string WithSeparator(std::string folder) {
    if (folder.empty() || !IsSeparator(folder.back()))
        folder += '\\';
    return folder;
}

// An environment variable's value; empty when it is missing.
std::string Environment(const char* name) {
    std::vector<char> value(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0)
            return {};
        if (length < value.size())
            return std::string(value.data(), length);
        value.resize(length);
    }
}

// The full form of a path, relative parts resolved against the current folder; the text
// itself when the system cannot make one.
std::string FullPath(const std::string& path) {
    std::vector<char> full(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return path;
        if (length < full.size())
            return std::string(full.data(), length);
        full.resize(length);
    }
}

std::string ModuleFileName() {
    std::vector<char> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size())
            return std::string(name.data(), length);
        name.resize(name.size() * 2);
    }
}

} // namespace

std::string ProgramFolder() {
    if (const std::string home = Environment("QUILLERY_HOME"); !home.empty())
        return WithSeparator(FullPath(home));
    const std::string program = ModuleFileName();
    const std::size_t separator = program.find_last_of("\\/");
    if (separator == std::string::npos)
        return ".\\";
    return program.substr(0, separator + 1);
}

std::string HomeFolder() {
    if (std::string profile = Environment("USERPROFILE"); !profile.empty())
        return profile;
    if (const std::string drive = Environment("HOMEDRIVE"); !drive.empty())
        return drive + Environment("HOMEPATH");
    return "C:\\";
}

// A drive letter with a rooted path ("C:\"), or a network path ("\\server\share").
bool IsNativeAbsolutePath(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]))
        return true;
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::string NativePath(const std::string& path) {
    return path;
}

} // namespace quillery
