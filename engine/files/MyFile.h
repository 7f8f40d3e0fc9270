// The plain file class of both programs: create or truncate, open, write, read all; and the
// safe replacement of a whole file.
#pragma once

#include "engine/platform/io/File.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TMyFile {
public:
    TMyFile() = default;
    TMyFile(const TMyFile&) = delete;
    TMyFile& operator=(const TMyFile&) = delete;

    // Creates the file or truncates it, for reading and writing.
    bool CreateNew(std::string_view path);
    // Flags of TFileOpenFlags: read 1, write 2, open-or-create 4, create-or-truncate 8.
    bool Open(std::string_view path, unsigned mode);
    // An empty text counts as success.
    bool Write(std::string_view text);
    bool WriteLine(std::string_view text);
    // The rest of the file; empty on failure.
    std::string ReadAll();
    bool Read(char* buffer, std::size_t count, std::size_t& bytesRead);
    std::int64_t Seek(TSeekOrigin origin, std::int64_t offset);
    bool Flush();
    bool Close();

    bool IsOpen() const { return File.IsOpen(); }
    // The resolved path of the file last opened.
    const std::string& Path() const { return ResolvedPath; }

private:
    TFile File;
    std::string ResolvedPath;
};

enum class TSaveResult { Saved, CannotCreate, CannotWrite };

// Who may open a saved file: whom the folder lets in, or its owner alone (the configuration and
// key material), or also every reader (the pages of the web site, which a web server running as
// another user serves). On POSIX systems a standard or owner-only file has mode 0600, as its
// temporary was made, and a published one 0644; on Windows a standard or published file takes
// the folder's access list and an owner-only one a list of its own.
enum class TFileAccess { Standard, OwnerOnly, Published };

// The names of temporaries begin with this, followed by random letters and digits.
inline constexpr std::string_view TemporaryPrefix = ".quillery-";

// Writes the whole text into a new temporary in the file's folder first (made afresh, never
// through a link, its owner's alone) and then moves it over the file, so a crash or a full disk
// never leaves a truncated file behind. An owner-only file is made so whatever the old
// file allowed.
TSaveResult SaveFileSafely(std::string_view path, std::string_view text,
                           TFileAccess access = TFileAccess::Standard);

// One file of a group saved together.
struct TGroupedFile {
    std::string Path;
    std::string Text;
    TFileAccess Access = TFileAccess::Standard;
    TSaveResult Result = TSaveResult::CannotCreate;
    // What failed, as the system tells it; empty when the file was saved.
    std::string Error = {};
};

// Saves every file as SaveFileSafely does, but pays for one flush of the disk for the whole group
// instead of one per file: every temporary is written, the file system is flushed, then each
// temporary replaces its file and each folder is flushed once. Of several entries for one path
// the last is written and the earlier ones take its result.
void SaveFilesSafely(std::vector<TGroupedFile>& files);

// Removes the temporaries a killed program left in the folder; sub-folders stay.
void RemoveLeftoverTemporaries(const std::string& folder);

} // namespace quillery
