/*
 * Writes the text to a temporary beside the target, sets its mode, flushes and closes it, and only
 * then moves it over the target; a separate check looks at a file's type and mode bits.
 */
#include "engine/platform/OwnerOnlyFile.h"

#include "engine/platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillery {

bool SaveOwnerOnlyFile(const std::string& path, std::string_view text) {
    const std::string temporary = path + "." + std::to_string(CurrentProcessId()) + ".tmp";
    const int file =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return false;
    // A left-over temporary keeps its old mode through O_CREAT, and the umask may narrow it.
    const bool written =
        ::fchmod(file, S_IRUSR | S_IWUSR) == 0 &&
        WriteFile(file, text.data(), text.size()) == static_cast<long>(text.size()) &&
        FlushFile(file);
    // CloseFile comes first in the condition so that the descriptor is closed even after a failed
    // write.
    if (!CloseFile(file) || !written || !ReplaceFile(temporary, path)) {
        RemoveFile(temporary);
        return false;
    }
    FlushFolderOf(path);
    return true;
}

bool IsOwnerOnlyFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace quillery
