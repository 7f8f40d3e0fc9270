// The Windows machine's folders and files: the Windows and special folders, folder listings,
// file existence and whole-file reads. Paths come from the registry and shortcuts too and may
// name an empty removable drive, so the system's "no disk" box is kept away from them.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32ErrorMode.h"

#include <shlobj.h>

namespace quillery {

namespace {

// A handle of an open file or a listing, closed at the end of its scope.
template <BOOL(WINAPI* Close)(HANDLE)> class THandle {
public:
    explicit THandle(HANDLE handle) : Handle(handle) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() {
        if (Handle != INVALID_HANDLE_VALUE)
            Close(Handle);
    }

    explicit operator bool() const { return Handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return Handle; }

private:
    HANDLE Handle;
};

using TFileHandle = THandle<::CloseHandle>;
using TFindHandle = THandle<::FindClose>;

} // namespace

std::string TWin32Machine::WindowsFolder() {
    std::string folder(MAX_PATH, '\0');
    UINT length = ::GetWindowsDirectoryA(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) {
        folder.resize(length);
        length = ::GetWindowsDirectoryA(folder.data(), static_cast<UINT>(folder.size()));
        if (length >= folder.size())
            return "";
    }
    folder.resize(length);
    return folder;
}

std::optional<std::string> TWin32Machine::SpecialFolderPath(int folderId) {
    char path[MAX_PATH] = {};
    if (::SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK ||
        path[0] == '\0')
        return std::nullopt;
    return std::string(path);
}

std::vector<TFolderEntry> TWin32Machine::ListFolder(const std::string& folder,
                                                    const std::string& pattern) {
    std::string search = folder;
    if (search.empty() || search.back() != '\\')
        search += '\\';
    search += pattern;
    std::vector<TFolderEntry> entries;
    const TQuietErrorMode quiet;
    WIN32_FIND_DATAA found{};
    const TFindHandle listing(::FindFirstFileA(search.c_str(), &found));
    if (!listing)
        return entries;
    do
        entries.push_back({found.cFileName, found.dwFileAttributes});
    while (::FindNextFileA(listing.Get(), &found));
    return entries;
}

bool TWin32Machine::FileExists(const std::string& path) {
    const TQuietErrorMode quiet;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> TWin32Machine::ReadFile(const std::string& path) {
    const TQuietErrorMode quiet;
    const TFileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            return std::nullopt;
        if (read == 0)
            return content;
        content.append(buffer, read);
    }
}

} // namespace quillery
