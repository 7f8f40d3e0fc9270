/*
 * Makes a fresh file for its owner alone, and tests a file for that restriction.
 */
#include "engine/platform/io/OwnerOnlyFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillery {

Result<TFile> CreateOwnerOnlyFile(const std::string& path) {
    ::unlink(path.c_str());
    // The unlink result can be ignored: a name still taken makes this creation fail.
    return CreateExclusiveFile(path);
}

bool IsOwnerOnlyFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace quillery
