// The Windows machine's folders and files: the Windows and special folders, folder listings,
// file existence and whole-file reads. Paths come from the registry and shortcuts too and may
// name an empty removable drive, so the system's "no disk" box is kept away from them.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/io/File.h"
#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32ErrorMode.h"
#include "engine/platform/win32/Win32Handle.h"

#include <shlobj.h>

namespace quillery {

// Tries a MAX_PATH buffer first and, if the path does not fit, once more with the size the system
// asked for. A failed call returns length 0 and so ends as an empty text.
std::string TWin32Machine::WindowsFolder() {
    std::string folder(MAX_PATH, '\0');
    UINT length = ::GetWindowsDirectoryA(folder.data(), static_cast<UINT>(folder.size()));
    // On success the length leaves out the terminator, but when the buffer is too small it
    // includes it. A path of 300 characters asks for 301, and the second call then returns 300,
    // which passes the check.
    if (length >= folder.size()) {
        folder.resize(length);
        length = ::GetWindowsDirectoryA(folder.data(), static_cast<UINT>(folder.size()));
        if (length >= folder.size())
            return "";
    }
    folder.resize(length);
    return folder;
}

// A folder that the system reports with an empty path counts as missing, like a failed call.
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
    // "C:\" stays as it is and "C:" gets its backslash. An empty folder also gets one, so the
    // search starts at the root of the current drive.
    if (search.empty() || search.back() != '\\')
        search += '\\';
    search += pattern;
    std::vector<TFolderEntry> entries;
    const TQuietErrorMode quiet;
    WIN32_FIND_DATAA found{};
    const TFindHandle listing(::FindFirstFileA(search.c_str(), &found));
    // A folder that cannot be read and a pattern without matches both give an empty list.
    if (!listing)
        return entries;
    // The opening call has already filled in the first entry, so it is stored before the next is
    // asked for. The "." and ".." entries are not filtered out.
    do
        entries.push_back({found.cFileName, found.dwFileAttributes});
    while (::FindNextFileA(listing.Get(), &found));
    return entries;
}

bool TWin32Machine::FileExists(const std::string& path) {
    const TQuietErrorMode quiet;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A folder of that name does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> TWin32Machine::ReadFile(const std::string& path) {
    const TQuietErrorMode quiet;
    Result<TFile> file = OpenFile(path, FileRead);
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        // An error midway discards what was read so far, so a caller never gets a partial file. A
        // read of zero bytes marks the end.
        const Result<std::size_t> read = file.Value().Read(buffer, sizeof buffer);
        if (!read)
            return std::nullopt;
        if (read.Value() == 0)
            return content;
        content.append(buffer, read.Value());
    }
}

} // namespace quillery
