/*
 * Implements files and folders over POSIX calls. The opening functions get a descriptor, hand it
 * to a TFile at once so that every early return closes it, and only then examine what was opened.
 * The TFile methods work on that descriptor, and failures come back as errors that name the
 * operation. For a replacement that survives a crash, write and flush the new file, call
 * ReplaceFile, then FlushFolderOf.
 */
#include "engine/platform/io/File.h"

#include "engine/platform/io/posix/SystemError.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillery {

namespace {

int Descriptor(TFile::THandle handle) {
    return static_cast<int>(handle);
}

// Opens with the flags and the mode of a new file; the descriptor closes with the object.
Result<TFile> Open(const std::string& path, int flags, const char* what) {
    // O_CLOEXEC keeps the descriptor out of programs started later. The mode counts only when a
    // file is created, and the umask narrows it: 022 turns 0666 into 0644.
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return SystemError(std::string(what) + " " + path);
    return TFile(descriptor);
}

} // namespace

// Repeats until all bytes are taken, since one write may accept only part: after 4 of 10, the next
// call starts at data + 4 with 6 to go. On an error, the earlier part may already be in the file.
Result<void> TFile::Write(const char* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t written = ::write(Descriptor(Handle), data + done, length - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemError("write");
        }
        done += static_cast<std::size_t>(written);
    }
    return {};
}

// Gives what a single read delivers, which may be less than asked; 0 means the end of the file.
// Callers that need an exact count must loop.
Result<std::size_t> TFile::Read(char* buffer, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(Descriptor(Handle), buffer, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return SystemError("read");
    }
}

// Gives the new position counted from the start of the file, so an offset of 0 from Current just
// tells where the file stands.
Result<std::int64_t> TFile::Seek(TSeekOrigin origin, std::int64_t offset) {
    const int whence = origin == TSeekOrigin::Begin     ? SEEK_SET
                       : origin == TSeekOrigin::Current ? SEEK_CUR
                                                        : SEEK_END;
    const off_t position = ::lseek(Descriptor(Handle), offset, whence);
    if (position < 0)
        return SystemError("seek");
    return static_cast<std::int64_t>(position);
}

Result<void> TFile::Flush() {
    if (::fsync(Descriptor(Handle)) != 0)
        return SystemError("flush");
    return {};
}

Result<void> TFile::Close() {
    if (!IsOpen())
        return {};
    // The handle is given up before the result is known. Even after a failed close the number may
    // already belong to another file, so it must not be closed twice.
    const int closed = ::close(Descriptor(std::exchange(Handle, Invalid)));
    if (closed != 0)
        return SystemError("close");
    return {};
}

Result<TFile> OpenFile(const std::string& path, unsigned flags) {
    int mode = 0;
    // With neither access flag set the file is opened for reading. If both creation flags are
    // given, truncating wins.
    if ((flags & FileRead) && (flags & FileWrite))
        mode |= O_RDWR;
    else if (flags & FileWrite)
        mode |= O_WRONLY;
    else
        mode |= O_RDONLY;
    if (flags & FileCreateOrTruncate)
        mode |= O_CREAT | O_TRUNC;
    else if (flags & FileOpenOrCreate)
        mode |= O_CREAT;
    Result<TFile> file = Open(path, mode, "open");
    if (!file)
        return file;
    struct stat info {};
    // The system lets a folder be opened for reading, and only a later read would fail, so it is
    // turned away here.
    if (::fstat(Descriptor(file.Value().NativeHandle()), &info) != 0)
        return SystemError("open " + path);
    if (S_ISDIR(info.st_mode))
        return TError{EISDIR, "open " + path + ": is a folder"};
    return file;
}

// The size is set only on success; on an error the caller's value stays as it was.
Result<TFile> OpenRegularFile(const std::string& path, std::int64_t& size) {
    // Without O_NONBLOCK opening a pipe would wait for a writer.
    Result<TFile> file = Open(path, O_RDONLY | O_NONBLOCK, "open");
    if (!file)
        return file;
    const int descriptor = Descriptor(file.Value().NativeHandle());
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for this very file even if
    // the name now leads elsewhere.
    if (::fstat(descriptor, &info) != 0)
        return SystemError("open " + path);
    if (!S_ISREG(info.st_mode))
        return TError{EINVAL, "open " + path + ": not a regular file"};
    // Reads of a regular file never wait; the flag is dropped all the same.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return SystemError("open " + path);
    size = static_cast<std::int64_t>(info.st_size);
    return file;
}

Result<TFile> CreateExclusiveFile(const std::string& path) {
    // O_EXCL fails with EEXIST if the name is taken, even by a link that leads nowhere, so an
    // existing file is never opened or changed. IsAlreadyExistsError recognises that case.
    const int descriptor = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return SystemError("create " + path);
    TFile file(descriptor);
    // The umask may have narrowed the mode further than owner read and write.
    if (::fchmod(descriptor, S_IRUSR | S_IWUSR) != 0) {
        // The error is built first because closing and unlinking may overwrite errno.
        const TError error = SystemError("restrict " + path + " to its owner");
        file.Close();
        ::unlink(path.c_str());
        return error;
    }
    return file;
}

Result<void> AllowEveryoneToRead(TFile& file, const std::string& path) {
    // Sets exactly 0644, as the umask does not apply to fchmod. The path serves the error text
    // only.
    if (::fchmod(Descriptor(file.NativeHandle()), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) != 0)
        return SystemError("open " + path + " to readers");
    return {};
}

bool IsAlreadyExistsError(const TError& error) {
    return error.Code == EEXIST;
}

// A folder that already exists, or a link to one, is accepted with its owner and mode unchanged;
// only a newly made one gets 0750.
Result<void> CreateGroupFolder(const std::string& path) {
    constexpr mode_t Mode = S_IRWXU | S_IRGRP | S_IXGRP;
    if (::mkdir(path.c_str(), Mode) != 0) {
        struct stat info {};
        if (errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return {};
        return SystemError("create the folder " + path);
    }
    // The umask narrowed the mode it was made with.
    if (::chmod(path.c_str(), Mode) != 0)
        return SystemError("restrict the folder " + path);
    return {};
}

// Unlike CreateGroupFolder, this accepts an existing folder only if it belongs to the effective
// user and is closed to everyone else.
Result<void> CreatePrivateFolder(const std::string& path) {
    constexpr mode_t Mode = S_IRWXU;
    if (::mkdir(path.c_str(), Mode) == 0) {
        // The umask may only have narrowed it; the mode is made exact all the same.
        if (::chmod(path.c_str(), Mode) != 0)
            return SystemError("restrict the folder " + path);
        return {};
    }
    if (errno != EEXIST)
        return SystemError("create the folder " + path);
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails the folder test below.
    if (::lstat(path.c_str(), &info) != 0)
        return SystemError("examine the folder " + path);
    if (!S_ISDIR(info.st_mode))
        return TError{ENOTDIR, "use the folder " + path + ": not a folder of its own"};
    if (info.st_uid != ::geteuid())
        return TError{EPERM, "use the folder " + path + ": owned by another user"};
    // Mode 0700 leaves nothing under this mask and passes; 0750 leaves 0050 and is refused.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return TError{EPERM, "use the folder " + path + ": open to other users"};
    return {};
}

// The target name switches in one step, so others see either the old file or the new one. Both
// paths must lie on the same file system, or rename fails.
Result<void> ReplaceFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return SystemError("replace " + to + " with " + from);
    return {};
}

Result<void> FlushFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that a file in the root works: "/a.txt" gives "/", "x/a.txt" gives
    // "x/", and a bare "a.txt" gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    Result<TFile> opened = Open(folder, O_RDONLY | O_DIRECTORY, "open folder");
    if (!opened)
        return opened.Error();
    return opened.Value().Flush();
}

Result<void> FlushFileSystemOf(const std::string& path) {
#ifdef __linux__
    Result<TFile> opened = Open(path, O_RDONLY, "open");
    if (!opened)
        return opened.Error();
    // The descriptor only selects the file system; everything pending on it is written, not just
    // this file.
    if (::syncfs(Descriptor(opened.Value().NativeHandle())) != 0)
        return SystemError("flush the file system of " + path);
    return {};
#else
    return TError{ENOSYS, "flush the file system of " + path + ": not offered by this system"};
#endif
}

// A path that does not exist is an error too.
Result<void> RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        return SystemError("remove " + path);
    return {};
}

bool FileExistsAt(const std::string& path) {
    struct stat info {};
    // Links are followed. A folder, a device or a path that cannot be examined counts as no file.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace quillery
