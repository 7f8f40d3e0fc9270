#include "engine/files/MyFile.h"

#include "engine/files/MyFileUtils.h"
#include "engine/platform/io/OwnerOnlyFile.h"

#include <unordered_map>

namespace quillery {

bool TMyFile::CreateNew(std::string_view path) {
    return Open(path, FileRead | FileWrite | FileCreateOrTruncate);
}

bool TMyFile::Open(std::string_view path, unsigned mode) {
    Close();
    ResolvedPath = ResolvePath(path);
    Handle = OpenFile(ResolvedPath, mode);
    return IsOpen();
}

bool TMyFile::Write(std::string_view text) {
    if (text.empty())
        return true;
    if (!IsOpen())
        return false;
    return WriteFile(Handle, text.data(), text.size()) == static_cast<long>(text.size());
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
        const long got = ReadFile(Handle, buffer, sizeof buffer);
        if (got < 0)
            return {};
        if (got == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool TMyFile::Read(char* buffer, std::size_t count, std::size_t& bytesRead) {
    bytesRead = 0;
    if (!IsOpen())
        return false;
    const long got = ReadFile(Handle, buffer, count);
    if (got < 0)
        return false;
    bytesRead = static_cast<std::size_t>(got);
    return true;
}

std::int64_t TMyFile::Seek(TSeekOrigin origin, std::int64_t offset) {
    return IsOpen() ? SeekFile(Handle, origin, offset) : -1;
}

bool TMyFile::Flush() {
    return IsOpen() && FlushFile(Handle);
}

bool TMyFile::Close() {
    if (!IsOpen())
        return true;
    const bool closed = CloseFile(Handle);
    Handle = InvalidFile;
    return closed;
}

namespace {

std::string TemporaryFor(const std::string& target) {
    return target + "." + std::to_string(CurrentProcessId()) + ".tmp";
}

// Writes the text into the temporary, flushed to the disk when asked; no temporary is left
// behind when this fails.
TSaveResult WriteTemporary(const std::string& temporary, std::string_view text, TFileAccess access,
                           bool flush) {
    const TFileHandle file = access == TFileAccess::OwnerOnly
                                 ? CreateOwnerOnlyFile(temporary)
                                 : OpenFile(temporary, FileWrite | FileCreateOrTruncate);
    if (file == InvalidFile)
        return TSaveResult::CannotCreate;
    const bool written =
        WriteFile(file, text.data(), text.size()) == static_cast<long>(text.size()) &&
        (!flush || FlushFile(file));
    if (!CloseFile(file) || !written) {
        RemoveFile(temporary);
        return TSaveResult::CannotWrite;
    }
    return TSaveResult::Saved;
}

bool FlushWrittenFile(const std::string& path) {
    const TFileHandle file = OpenFile(path, FileWrite);
    if (file == InvalidFile)
        return false;
    const bool flushed = FlushFile(file);
    return CloseFile(file) && flushed;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& target) {
    if (ReplaceFile(temporary, target))
        return true;
    RemoveFile(temporary);
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

TSaveResult SaveFileSafely(std::string_view path, std::string_view text, TFileAccess access) {
    const std::string target = ResolvePath(path);
    const std::string temporary = TemporaryFor(target);
    const TSaveResult written = WriteTemporary(temporary, text, access, true);
    if (written != TSaveResult::Saved)
        return written;
    if (!MoveIntoPlace(temporary, target))
        return TSaveResult::CannotWrite;
    // The file is whole either way; this only makes the replacement itself durable.
    FlushFolderOf(target);
    return TSaveResult::Saved;
}

void SaveFilesSafely(std::vector<TGroupedFile>& files) {
    std::vector<std::string> targets;
    std::vector<std::string> temporaries;
    for (const TGroupedFile& file : files) {
        targets.push_back(ResolvePath(file.Path));
        temporaries.push_back(TemporaryFor(targets.back()));
    }
    // The entry that is written for each target: its last one.
    std::unordered_map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < files.size(); ++i)
        last[targets[i]] = i;
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (last[targets[i]] != i)
            continue;
        files[i].Result = WriteTemporary(temporaries[i], files[i].Text, files[i].Access, false);
        if (files[i].Result == TSaveResult::Saved)
            written.push_back(i);
    }
    if (!written.empty() && !FlushFileSystemOf(targets[written.front()])) {
        for (std::size_t i : written)
            if (!FlushWrittenFile(temporaries[i])) {
                RemoveFile(temporaries[i]);
                files[i].Result = TSaveResult::CannotWrite;
            }
    }
    // Each folder is flushed once, after every replacement in it.
    std::unordered_map<std::string, std::size_t> folders;
    for (std::size_t i : written) {
        if (files[i].Result != TSaveResult::Saved)
            continue;
        if (!MoveIntoPlace(temporaries[i], targets[i]))
            files[i].Result = TSaveResult::CannotWrite;
        else
            folders.emplace(FolderOf(targets[i]), i);
    }
    for (const auto& [folder, i] : folders)
        FlushFolderOf(targets[i]);
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i].Result = files[last[targets[i]]].Result;
}

} // namespace quillery
