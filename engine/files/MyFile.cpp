/*
 * Wraps one open file and saves whole files by writing a temporary beside the target and moving it
 * into place, so a target is replaced only by complete content. A single save flushes its
 * temporary before the move. A group save writes the temporaries first, flushes them together,
 * moves them one by one and flushes the folders last; moving before flushing could leave a target
 * with lost content after a crash. A file that fails in a group keeps its own result and does not
 * stop the others.
 */
#include "engine/files/MyFile.h"

#include "engine/files/MyFileUtils.h"
#include "engine/platform/io/OwnerOnlyFile.h"
#include "engine/platform/io/Random.h"

#include <filesystem>
#include <system_error>

#include <unordered_map>
#include <utility>

namespace quillery {

bool TMyFile::CreateNew(std::string_view path) {
    return Open(path, FileRead | FileWrite | FileCreateOrTruncate);
}

bool TMyFile::Open(std::string_view path, unsigned mode) {
    // The old file is given up before the new one is tried, so a failed open leaves the object
    // closed and IsOpen reports that.
    Close();
    ResolvedPath = ResolvePath(path);
    if (Result<TFile> opened = OpenFile(ResolvedPath, mode))
        File = std::move(opened.Value());
    return IsOpen();
}

bool TMyFile::Write(std::string_view text) {
    if (text.empty())
        return true;
    if (!IsOpen())
        return false;
    return File.Write(text.data(), text.size()).Ok();
}

bool TMyFile::WriteLine(std::string_view text) {
    return Write(text) && Write("\r\n");
}

std::string TMyFile::ReadAll() {
    std::string text;
    if (!IsOpen())
        return text;
    char buffer[65536];
    for (;;) {
        const Result<std::size_t> got = File.Read(buffer, sizeof buffer);
        // The partial text is discarded, so a read error looks the same as an empty file.
        if (!got)
            return {};
        if (got.Value() == 0)
            return text;
        text.append(buffer, got.Value());
    }
}

bool TMyFile::Read(char* buffer, std::size_t count, std::size_t& bytesRead) {
    // Set before the first return, so a failed read reports 0 bytes. With a true return and a
    // non-zero count, 0 means the end of the file.
    bytesRead = 0;
    if (!IsOpen())
        return false;
    const Result<std::size_t> got = File.Read(buffer, count);
    if (!got)
        return false;
    bytesRead = got.Value();
    return true;
}

std::int64_t TMyFile::Seek(TSeekOrigin origin, std::int64_t offset) {
    if (!IsOpen())
        return -1;
    const Result<std::int64_t> position = File.Seek(origin, offset);
    // A failed seek gives the same -1 as a closed file.
    return position ? position.Value() : -1;
}

bool TMyFile::Flush() {
    return IsOpen() && File.Flush().Ok();
}

bool TMyFile::Close() {
    return File.Close().Ok();
}

namespace {

constexpr std::size_t TemporaryRandomLength = 12;
constexpr int TemporaryAttempts = 8;

// Serves as the key that groups targets by folder: "C:\a\b.ini" gives "C:\a", and a bare name
// gives the empty key.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The prefix and random letters and digits, in the target's folder: short whatever the
// target's name, and unknown to anyone who would plant something there first.
std::string RandomTemporaryBeside(const std::string& target) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[TemporaryRandomLength];
    // There is no fallback to a weaker source: the empty name makes CreateTemporary give up with
    // an error.
    if (!ReadSecureRandom(random, sizeof random))
        return {};
    std::string name(TemporaryPrefix);
    // sizeof Letters counts the closing zero, so the divisor is 36: byte 37 gives index 1, the
    // letter 'b'.
    for (const unsigned char byte : random)
        name += Letters[byte % (sizeof Letters - 1)];
    // Staying in the target's folder keeps the later replacement within one folder, so it need not
    // copy across file systems.
    const std::size_t slash = target.find_last_of("/\\");
    return slash == std::string::npos ? name : target.substr(0, slash + 1) + name;
}

// A new file of a name nobody had; the path in temporary.
Result<TFile> CreateTemporary(const std::string& target, TFileAccess access,
                              std::string& temporary) {
    for (int attempt = 0;; ++attempt) {
        temporary = RandomTemporaryBeside(target);
        if (temporary.empty())
            return TError{0, "no random name for a temporary beside " + target};
        Result<TFile> created = access == TFileAccess::OwnerOnly ? CreateOwnerOnlyFile(temporary)
                                                                 : CreateExclusiveFile(temporary);
        // Only a name collision is worth a new name, and after eight attempts its error is
        // returned too. Any other error returns at once.
        if (created || !IsAlreadyExistsError(created.Error()) || attempt + 1 == TemporaryAttempts)
            return created;
    }
}

// What failed, for the caller's message.
std::string ErrorText(const Result<void>& result) {
    return result ? std::string() : result.Error().Text;
}

// Writes the text into a new temporary beside the target, flushed to the disk when asked; no
// temporary is left behind when this fails, and error says what failed.
TSaveResult WriteTemporary(const std::string& target, std::string& temporary, std::string_view text,
                           TFileAccess access, bool flush, std::string& error) {
    Result<TFile> created = CreateTemporary(target, access, temporary);
    if (!created) {
        error = created.Error().Text;
        return TSaveResult::CannotCreate;
    }
    TFile& file = created.Value();
    // Each later step runs only while written holds success, so the first error is the one kept.
    // Reading is opened to everyone before any text goes in, and if that fails nothing is written.
    Result<void> written =
        access == TFileAccess::Published ? AllowEveryoneToRead(file, temporary) : Result<void>();
    if (written)
        written = file.Write(text.data(), text.size());
    if (written && flush)
        written = file.Flush();
    // Closed whatever happened before, as the file must not stay open when it is removed or moved;
    // a close error also counts as a failed write.
    const Result<void> closed = file.Close();
    if (!closed || !written) {
        error = !written ? ErrorText(written) : ErrorText(closed);
        RemoveFile(temporary);
        return TSaveResult::CannotWrite;
    }
    return TSaveResult::Saved;
}

// WriteTemporary has already closed the file, so it is opened again by path just to be flushed. It
// is closed on both outcomes, and a flush error takes precedence over a close error.
Result<void> FlushWrittenFile(const std::string& path) {
    Result<TFile> opened = OpenFile(path, FileWrite);
    if (!opened)
        return opened.Error();
    const Result<void> flushed = opened.Value().Flush();
    const Result<void> closed = opened.Value().Close();
    return !flushed ? flushed : closed;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& target, std::string& error) {
    const Result<void> replaced = ReplaceFile(temporary, target);
    if (replaced)
        return true;
    error = replaced.Error().Text;
    // Removed here, so callers have no cleanup of their own after a failed move.
    RemoveFile(temporary);
    return false;
}

} // namespace

TSaveResult SaveFileSafely(std::string_view path, std::string_view text, TFileAccess access) {
    const std::string target = ResolvePath(path);
    std::string temporary;
    std::string error;
    // Flushed before the move, so the target's name does not come to stand for content that is not
    // yet on the disk.
    const TSaveResult written = WriteTemporary(target, temporary, text, access, true, error);
    if (written != TSaveResult::Saved)
        return written;
    if (!MoveIntoPlace(temporary, target, error))
        return TSaveResult::CannotWrite;
    // The file is whole either way; this only makes the replacement itself durable.
    FlushFolderOf(target);
    return TSaveResult::Saved;
}

void SaveFilesSafely(std::vector<TGroupedFile>& files) {
    std::vector<std::string> targets;
    // Paths are compared in resolved form, since two different spellings may lead to one target.
    for (const TGroupedFile& file : files)
        targets.push_back(ResolvePath(file.Path));
    std::vector<std::string> temporaries(files.size());
    // The entry that is written for each target: its last one.
    std::unordered_map<std::string, std::size_t> last;
    // Later entries overwrite earlier ones: for targets A, B, A the map ends as A=2 and B=1, so
    // entry 0 is not written.
    for (std::size_t i = 0; i < files.size(); ++i)
        last[targets[i]] = i;
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (last[targets[i]] != i)
            continue;
        files[i].Result = WriteTemporary(targets[i], temporaries[i], files[i].Text, files[i].Access,
                                         false, files[i].Error);
        if (files[i].Result == TSaveResult::Saved)
            written.push_back(i);
    }
    // One flush of the file system takes the place of a flush per file. If it reports failure,
    // each temporary is flushed by itself, and one that cannot be is removed and drops out of the
    // move.
    if (!written.empty() && !FlushFileSystemOf(targets[written.front()])) {
        for (std::size_t i : written)
            if (const Result<void> flushed = FlushWrittenFile(temporaries[i]); !flushed) {
                RemoveFile(temporaries[i]);
                files[i].Result = TSaveResult::CannotWrite;
                files[i].Error = flushed.Error().Text;
            }
    }
    // Each folder is flushed once, after every replacement in it.
    std::unordered_map<std::string, std::size_t> folders;
    for (std::size_t i : written) {
        // The list still holds entries whose own flush failed; their temporaries are gone, so they
        // must not be moved.
        if (files[i].Result != TSaveResult::Saved)
            continue;
        if (!MoveIntoPlace(temporaries[i], targets[i], files[i].Error))
            files[i].Result = TSaveResult::CannotWrite;
        else
            folders.emplace(FolderOf(targets[i]), i);
    }
    // FlushFolderOf takes a file's path, so the map keeps the index of one moved target for each
    // folder.
    for (const auto& [folder, i] : folders)
        FlushFolderOf(targets[i]);
    // Entries skipped as duplicates take over the outcome of the one written for their target;
    // that one just copies itself.
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].Result = files[last[targets[i]]].Result;
        files[i].Error = files[last[targets[i]]].Error;
    }
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code error;
    // The error-code forms keep a missing folder from throwing: error is set and the loop does not
    // start. A successful increment clears error, so a file that cannot be removed does not end
    // the loop.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The temporary of a save still in progress matches as well, so this must not run while
        // files are being saved in the folder.
        if (name.rfind(TemporaryPrefix, 0) == 0 && !entry->is_directory(error))
            std::filesystem::remove(entry->path(), error);
    }
}

} // namespace quillery
