// Portable file handles: open with the program's access flags, read, write, seek, replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillery {

using TFileHandle = std::intptr_t;
inline constexpr TFileHandle InvalidFile = -1;

enum TFileOpenFlags : unsigned {
    FileRead = 1,
    FileWrite = 2,
    FileOpenOrCreate = 4,
    FileCreateOrTruncate = 8,
};

enum class TSeekOrigin { Begin, Current, End };

// Opens a native path; flag 8 creates or truncates, else flag 4 opens or creates, else the
// file must exist.
TFileHandle OpenFile(const std::string& path, unsigned flags);
// Bytes written, or -1.
long WriteFile(TFileHandle file, const char* data, std::size_t length);
// Bytes read (0 at the end), or -1.
long ReadFile(TFileHandle file, char* buffer, std::size_t count);
// The new position, or -1.
std::int64_t SeekFile(TFileHandle file, TSeekOrigin origin, std::int64_t offset);
// Forces the written bytes to the disk.
bool FlushFile(TFileHandle file);
bool CloseFile(TFileHandle file);
// Moves a file over another in one step, so readers see the old file or the new one.
bool ReplaceFile(const std::string& from, const std::string& to);
// Forces the folder that holds the file to the disk, so a replacement survives a crash.
bool FlushFolderOf(const std::string& path);
// Forces every written byte of the file system that holds the path to the disk, at the cost of
// about one file's flush. False where the system cannot, or when a write-back failed.
bool FlushFileSystemOf(const std::string& path);
bool RemoveFile(const std::string& path);
bool FileExistsAt(const std::string& path);
// A number that tells this process apart from others running at the same time.
std::uint32_t CurrentProcessId();

} // namespace quillery
