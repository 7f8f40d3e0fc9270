#include "engine/platform/io/OwnerOnlyFile.h"

#include "engine/platform/io/posix/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillery {

Result<TFile> CreateOwnerOnlyFile(const std::string& path) {
    ::unlink(path.c_str());
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return SystemError("create " + path);
    TFile file(descriptor);
    // The umask may have narrowed the mode further than owner read and write.
    if (::fchmod(descriptor, S_IRUSR | S_IWUSR) != 0) {
        const TError error = SystemError("restrict " + path + " to its owner");
        file.Close();
        ::unlink(path.c_str());
        return error;
    }
    return file;
}

bool IsOwnerOnlyFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace quillery
