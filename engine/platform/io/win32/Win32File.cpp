// File handles on the Windows API: the program's access flags become access, sharing and
// disposition of CreateFileA; a replacement is one MoveFileExA, written through to the disk.
#include "engine/platform/io/File.h"

#include "engine/platform/io/win32/Win32SystemError.h"
#include "engine/platform/win32/Win32Api.h"

// The system's macro for ReplaceFileA would rename this module's own function.
#undef ReplaceFile

#include <algorithm>
#include <climits>

namespace quillery {

namespace {

HANDLE Native(TFile::THandle file) {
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

Result<TFile> OpenFile(const std::string& path, unsigned flags) {
    DWORD access = 0;
    if (flags & FileWrite)
        access |= GENERIC_WRITE;
    if ((flags & FileRead) || !(flags & FileWrite))
        access |= GENERIC_READ;
    // A folder cannot be opened this way: without backup semantics CreateFileA refuses it.
    const HANDLE file = ::CreateFileA(path.c_str(), access, Sharing(flags), nullptr,
                                      Disposition(flags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemError("open " + path);
    return TFile(reinterpret_cast<TFile::THandle>(file));
}

Result<void> TFile::Write(const char* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(Native(Handle), data + done, chunk, &written, nullptr))
            return SystemError("write");
        if (written == 0)
            return TError{ERROR_WRITE_FAULT, "write: nothing was written"};
        done += written;
    }
    return {};
}

Result<std::size_t> TFile::Read(char* buffer, std::size_t count) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, LONG_MAX));
    DWORD got = 0;
    if (!::ReadFile(Native(Handle), buffer, chunk, &got, nullptr))
        return SystemError("read");
    return static_cast<std::size_t>(got);
}

Result<std::int64_t> TFile::Seek(TSeekOrigin origin, std::int64_t offset) {
    const DWORD method = origin == TSeekOrigin::Begin     ? FILE_BEGIN
                         : origin == TSeekOrigin::Current ? FILE_CURRENT
                                                          : FILE_END;
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(Native(Handle), distance, &position, method))
        return SystemError("seek");
    return static_cast<std::int64_t>(position.QuadPart);
}

Result<void> TFile::Flush() {
    if (!::FlushFileBuffers(Native(Handle)))
        return SystemError("flush");
    return {};
}

Result<void> TFile::Close() {
    if (!IsOpen())
        return {};
    if (!::CloseHandle(Native(std::exchange(Handle, Invalid))))
        return SystemError("close");
    return {};
}

Result<TFile> OpenRegularFile(const std::string& path, std::int64_t& size) {
    Result<TFile> file = OpenFile(path, FileRead);
    if (!file)
        return file;
    const HANDLE handle = Native(file.Value().NativeHandle());
    LARGE_INTEGER length{};
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        return TError{ERROR_INVALID_PARAMETER, "open " + path + ": not a regular file"};
    if (!::GetFileSizeEx(handle, &length))
        return SystemError("open " + path);
    size = static_cast<std::int64_t>(length.QuadPart);
    return file;
}

// CREATE_NEW fails on anything already at the path, a link included. The folder's access list
// decides who else may open the file.
Result<TFile> CreateExclusiveFile(const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemError("create " + path);
    return TFile(reinterpret_cast<TFile::THandle>(file));
}

Result<void> AllowEveryoneToRead(TFile&, const std::string&) {
    return {};
}

bool IsAlreadyExistsError(const TError& error) {
    return error.Code == ERROR_FILE_EXISTS || error.Code == ERROR_ALREADY_EXISTS;
}

// The folder's access list is inherited from its parent.
Result<void> CreateGroupFolder(const std::string& path) {
    if (::CreateDirectoryA(path.c_str(), nullptr))
        return {};
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return SystemError("create the folder " + path);
}

// A folder made under the user's own profile takes its access list, which admits the user, the
// system and administrators alone; a reparse point is refused as a link would be.
Result<void> CreatePrivateFolder(const std::string& path) {
    if (::CreateDirectoryA(path.c_str(), nullptr))
        return {};
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return SystemError("create the folder " + path);
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return TError{ERROR_ACCESS_DENIED, "use the folder " + path + ": a link"};
    return {};
}

Result<void> ReplaceFile(const std::string& from, const std::string& to) {
    if (!::MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return SystemError("replace " + to + " with " + from);
    return {};
}

// The replacement was written through to the disk, folder entry included.
Result<void> FlushFolderOf(const std::string& path) {
    (void)path;
    return {};
}

// Windows flushes a whole volume only for administrators; callers flush file by file instead.
Result<void> FlushFileSystemOf(const std::string& path) {
    return TError{ERROR_NOT_SUPPORTED,
                  "flush the file system of " + path + ": only administrators may"};
}

Result<void> RemoveFile(const std::string& path) {
    if (!::DeleteFileA(path.c_str()))
        return SystemError("remove " + path);
    return {};
}

bool FileExistsAt(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace quillery
