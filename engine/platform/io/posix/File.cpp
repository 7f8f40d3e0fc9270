#include "engine/platform/io/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillery {

TFileHandle OpenFile(const std::string& path, unsigned flags) {
    int mode = O_CLOEXEC;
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
    const int handle = ::open(path.c_str(), mode, 0666);
    if (handle < 0)
        return InvalidFile;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(handle);
        return InvalidFile;
    }
    return handle;
}

long WriteFile(TFileHandle file, const char* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t written = ::write(static_cast<int>(file), data + done, length - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<std::size_t>(written);
    }
    return static_cast<long>(done);
}

long ReadFile(TFileHandle file, char* buffer, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(file), buffer, count);
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

std::int64_t SeekFile(TFileHandle file, TSeekOrigin origin, std::int64_t offset) {
    const int whence = origin == TSeekOrigin::Begin     ? SEEK_SET
                       : origin == TSeekOrigin::Current ? SEEK_CUR
                                                        : SEEK_END;
    return ::lseek(static_cast<int>(file), offset, whence);
}

bool FlushFile(TFileHandle file) {
    return ::fsync(static_cast<int>(file)) == 0;
}

bool CloseFile(TFileHandle file) {
    return ::close(static_cast<int>(file)) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FlushFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool flushed = ::fsync(handle) == 0;
    ::close(handle);
    return flushed;
}

bool FlushFileSystemOf(const std::string& path) {
#ifdef __linux__
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool flushed = ::syncfs(handle) == 0;
    ::close(handle);
    return flushed;
#else
    (void)path;
    return false;
#endif
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool FileExistsAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::uint32_t CurrentProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

} // namespace quillery
