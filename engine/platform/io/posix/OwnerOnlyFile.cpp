#include "engine/platform/io/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillery {

TFileHandle CreateOwnerOnlyFile(const std::string& path) {
    ::unlink(path.c_str());
    const int file =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return InvalidFile;
    // The umask may have narrowed the mode further than owner read and write.
    if (::fchmod(file, S_IRUSR | S_IWUSR) != 0) {
        ::close(file);
        ::unlink(path.c_str());
        return InvalidFile;
    }
    return file;
}

bool IsOwnerOnlyFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace quillery
