/*
 * Finds the program's and the user's folders, from the environment first and from the system
 * otherwise, and turns Windows-style path texts into POSIX ones.
 */
#include "engine/platform/io/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace quillery {

namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ForwardSlashes(std::string text) {
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

} // namespace

std::string ProgramFolder() {
    // An empty variable counts as unset. A relative value is resolved against the current folder
    // at the time of the call.
    if (const char* home = std::getenv("QUILLERY_HOME"); home && *home)
        return WithSeparator(std::filesystem::absolute(home).lexically_normal().string());
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable /proc link the current folder stands in.
    if (error)
        return "./";
    return WithSeparator(program.parent_path().string());
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

bool IsNativeAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string NativePath(const std::string& path) {
    // With the home folder /home/user, "C:\Data\a.txt" becomes "/home/user/Data/a.txt". Leading
    // slashes are stripped from the rest because WithSeparator already supplies one.
    if (path.size() >= 2 && path[1] == ':') {
        std::string rest = ForwardSlashes(path.substr(2));
        while (!rest.empty() && rest.front() == '/')
            rest.erase(0, 1);
        return WithSeparator(HomeFolder()) + rest;
    }
    return ForwardSlashes(path);
}

} // namespace quillery
