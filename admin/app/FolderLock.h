// One writer per program folder: whichever program writes the records (the service, a one-shot
// import) holds "Inventory.lock" in the program folder for as long as it may write, and a second
// one is refused with a line that names the folder and the holder.
#pragma once

#include "util/Result.h"

#include <QLockFile>

#include <optional>
#include <string>

namespace quillery {

inline constexpr const char* FolderLockName = "Inventory.lock";

// Who holds a folder, as its lock file tells.
struct TLockHolder {
    long long Pid = 0;
    std::string Host;
    std::string Program;
};

// The line that refuses a second writer; without a holder when the lock file could not be read.
std::string FolderInUseMessage(const std::string& programFolder,
                               const std::optional<TLockHolder>& holder);

class TFolderLock {
public:
    explicit TFolderLock(const std::string& programFolder);
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Takes the folder (made when missing) until this object goes. A lock left by a program
    // that no longer runs on this computer is taken over; one held by a running program, or
    // written on another computer, refuses this one with a single line.
    Result<void> Acquire();
    // The holder named in the folder's lock file, when there is one.
    std::optional<TLockHolder> Holder() const;

private:
    bool TakeOverUnheldLock();

    std::string Folder;
    QLockFile Lock;
};

} // namespace quillery
