/*
 * Wraps one file handle and adds a whole-file save that does not need the class. The handle is
 * either InvalidFile or open, and the methods test that first, so a read, seek or non-empty write
 * on a closed object gives a failure or an empty text. SaveFileSafely writes and flushes a
 * temporary beside the target, closes it and only then swaps it in.
 */
#include "engine/MyFile.h"

#include "engine/MyFileUtils.h"
#include "engine/platform/OwnerOnlyFile.h"

namespace quillery {

bool TMyFile::CreateNew(std::string_view path) {
    return Open(path, FileRead | FileWrite | FileCreateOrTruncate);
}

bool TMyFile::Open(std::string_view path, unsigned mode) {
    // Drops a file still held from an earlier Open, so its handle is not lost when Handle is
    // overwritten.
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
    // A short write counts as failure, though part of the text may already be in the file.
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
        // An error discards what was read so far, so it looks the same as an empty file.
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
    // Reset even when closing failed, so a second Close does nothing and returns true.
    Handle = InvalidFile;
    return closed;
}

TSaveResult SaveFileSafely(std::string_view path, std::string_view text, TFileAccess access) {
    const std::string target = ResolvePath(path);
    // The process id keeps two processes that save the same target apart: "a.ini" in process 42
    // goes through "a.ini.42.tmp".
    const std::string temporary = target + "." + std::to_string(CurrentProcessId()) + ".tmp";
    const TFileHandle file = access == TFileAccess::OwnerOnly
                                 ? CreateOwnerOnlyFile(temporary)
                                 : OpenFile(temporary, FileWrite | FileCreateOrTruncate);
    if (file == InvalidFile)
        return TSaveResult::CannotCreate;
    const bool written =
        WriteFile(file, text.data(), text.size()) == static_cast<long>(text.size()) &&
        FlushFile(file);
    // CloseFile stands first so that it runs in each case; a failed write then skips the
    // replacement and never reaches the target.
    if (!CloseFile(file) || !written || !ReplaceFile(temporary, target)) {
        RemoveFile(temporary);
        return TSaveResult::CannotWrite;
    }
    // The file is whole either way; this only makes the replacement itself durable.
    FlushFolderOf(target);
    return TSaveResult::Saved;
}

} // namespace quillery
