// Portable file handles: open with the program's access flags, read, write, seek, replace. A call
// that fails gives back the system's error number and a one-line text as its result's error.
#pragma once

#include "util/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace quillery {

enum TFileOpenFlags : unsigned {
    FileRead = 1,
    FileWrite = 2,
    FileOpenOrCreate = 4,
    FileCreateOrTruncate = 8,
};

enum class TSeekOrigin { Begin, Current, End };

// An open file, closed when the object goes. Close reports a close that failed (a write-back the
// system could not finish); the destructor cannot and ignores it.
class TFile {
public:
    // The system's handle: a descriptor, or a Windows handle.
    using THandle = std::intptr_t;

    TFile() = default;
    explicit TFile(THandle handle) : Handle(handle) {}
    TFile(TFile&& other) noexcept : Handle(std::exchange(other.Handle, Invalid)) {}
    TFile& operator=(TFile&& other) noexcept {
        if (this != &other) {
            Close();
            Handle = std::exchange(other.Handle, Invalid);
        }
        return *this;
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    ~TFile() { Close(); }

    bool IsOpen() const { return Handle != Invalid; }
    // For the platform layer's own system calls; the object keeps owning it.
    THandle NativeHandle() const { return Handle; }

    // Writes every byte, or fails.
    Result<void> Write(const char* data, std::size_t length);
    // The bytes read, 0 at the end of the file.
    Result<std::size_t> Read(char* buffer, std::size_t count);
    // The new position.
    Result<std::int64_t> Seek(TSeekOrigin origin, std::int64_t offset);
    // Forces the written bytes to the disk.
    Result<void> Flush();
    Result<void> Close();

private:
    static constexpr THandle Invalid = -1;
    THandle Handle = Invalid;
};

// Opens a native path; flag 8 creates or truncates, else flag 4 opens or creates, else the file
// must exist. A folder is refused.
Result<TFile> OpenFile(const std::string& path, unsigned flags);
// Opens an existing regular file for reading without waiting for anybody: a pipe, a device or
// a folder is refused at once (a link counts as what it names). size is the file's size then.
Result<TFile> OpenRegularFile(const std::string& path, std::int64_t& size);
// Creates a file that did not exist, for writing, readable and writable by its owner alone
// whatever the umask. A file or a link already at the path is never opened or followed: the
// call fails with the system's "exists" error.
Result<TFile> CreateExclusiveFile(const std::string& path);
// Lets everybody read the file as well, its owner alone write it (mode 0644): pages that another
// program, such as a web server, serves. On Windows the folder's access list decides already.
Result<void> AllowEveryoneToRead(TFile& file, const std::string& path);
// True when the error says that something is already at the path.
bool IsAlreadyExistsError(const TError& error);
// Makes the folder when missing (its parent must exist), open to its owner and the owner's
// group alone, not to others, whatever the umask; an existing folder is left as it is.
Result<void> CreateGroupFolder(const std::string& path);
// Makes the folder when missing (its parent must exist), open to its owner alone whatever the
// umask. An existing one is taken only when it is a folder itself (not a link to one), owned by
// the user running the program and closed to everybody else; anything else fails, so that no
// one else can have made it or can look into it.
Result<void> CreatePrivateFolder(const std::string& path);
// Moves a file over another in one step, so readers see the old file or the new one.
Result<void> ReplaceFile(const std::string& from, const std::string& to);
// Forces the folder that holds the file to the disk, so a replacement survives a crash.
Result<void> FlushFolderOf(const std::string& path);
// Forces every written byte of the file system that holds the path to the disk, at the cost of
// about one file's flush. Fails where the system cannot, or when a write-back failed.
Result<void> FlushFileSystemOf(const std::string& path);
Result<void> RemoveFile(const std::string& path);
bool FileExistsAt(const std::string& path);

} // namespace quillery
