// File handles on the Windows API: the program's access flags become access, sharing and
// disposition of CreateFileA; a replacement is one MoveFileExA, written through to the disk.
#include "engine/platform/io/File.h"

#include "engine/platform/win32/Win32Api.h"

// The system's macro for ReplaceFileA would rename this module's own function.
#undef ReplaceFile

#include <algorithm>
#include <climits>

namespace quillery {

namespace {

HANDLE Native(TFileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

// A file open for writing is shared for reading only; one open for reading alone is shared for
// reading and writing.
DWORD Sharing(unsigned flags) {
    return (flags & FileWrite) ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
}

DWORD Disposition(unsigned flags) {
    if (flags & FileCreateOrTruncate)
        return CREATE_ALWAYS;
    if (flags & FileOpenOrCreate)
        return OPEN_ALWAYS;
    return OPEN_EXISTING;
}

} // namespace

TFileHandle OpenFile(const std::string& path, unsigned flags) {
    DWORD access = 0;
    if (flags & FileWrite)
        access |= GENERIC_WRITE;
    if ((flags & FileRead) || !(flags & FileWrite))
        access |= GENERIC_READ;
    // A folder cannot be opened this way: without backup semantics CreateFileA refuses it.
    const HANDLE file = ::CreateFileA(path.c_str(), access, Sharing(flags), nullptr,
                                      Disposition(flags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return InvalidFile;
    return reinterpret_cast<TFileHandle>(file);
}

long WriteFile(TFileHandle file, const char* data, std::size_t length) {
    if (length > static_cast<std::size_t>(LONG_MAX))
        return -1;
    std::size_t done = 0;
    while (done < length) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(Native(file), data + done, chunk, &written, nullptr) || written == 0)
            return -1;
        done += written;
    }
    return static_cast<long>(done);
}

long ReadFile(TFileHandle file, char* buffer, std::size_t count) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, LONG_MAX));
    DWORD got = 0;
    if (!::ReadFile(Native(file), buffer, chunk, &got, nullptr))
        return -1;
    return static_cast<long>(got);
}

std::int64_t SeekFile(TFileHandle file, TSeekOrigin origin, std::int64_t offset) {
    const DWORD method = origin == TSeekOrigin::Begin     ? FILE_BEGIN
                         : origin == TSeekOrigin::Current ? FILE_CURRENT
                                                          : FILE_END;
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(Native(file), distance, &position, method))
        return -1;
    return position.QuadPart;
}

bool FlushFile(TFileHandle file) {
    return ::FlushFileBuffers(Native(file)) != 0;
}

bool CloseFile(TFileHandle file) {
    return ::CloseHandle(Native(file)) != 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    return ::MoveFileExA(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The replacement was written through to the disk, folder entry included.
bool FlushFolderOf(const std::string& path) {
    (void)path;
    return true;
}

// Windows flushes a whole volume only for administrators; callers flush file by file instead.
bool FlushFileSystemOf(const std::string& path) {
    (void)path;
    return false;
}

bool RemoveFile(const std::string& path) {
    return ::DeleteFileA(path.c_str()) != 0;
}

bool FileExistsAt(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::uint32_t CurrentProcessId() {
    return static_cast<std::uint32_t>(::GetCurrentProcessId());
}

} // namespace quillery
