#include "admin/app/FolderLock.h"

#include "util/Trace.h"

#include <QString>
#include <QSysInfo>

#include <filesystem>
#include <system_error>

namespace quillery {

namespace {

QString LockPath(const std::string& programFolder) {
    return QString::fromStdString(
        (std::filesystem::path(programFolder) / FolderLockName).lexically_normal().string());
}

} // namespace

std::string FolderInUseMessage(const std::string& programFolder,
                               const std::optional<TLockHolder>& holder) {
    std::string text = "The program folder " + programFolder + " is in use by ";
    if (holder)
        text += holder->Program + " (process " + std::to_string(holder->Pid) + " on " +
                holder->Host + ")";
    else
        text += "another program";
    return text + "; only one program at a time may write its records.";
}

TFolderLock::TFolderLock(const std::string& programFolder)
    : Folder(programFolder), Lock(LockPath(programFolder)) {
    // The lock lasts as long as the program runs: its age says nothing about its holder.
    Lock.setStaleLockTime(0);
}

std::optional<TLockHolder> TFolderLock::Holder() const {
    qint64 pid = 0;
    QString host;
    QString program;
    if (!Lock.getLockInfo(&pid, &host, &program))
        return std::nullopt;
    return TLockHolder{pid, host.toStdString(), program.toStdString()};
}

// The lock file names a running program of this computer, yet that need not be its holder: the
// process number may have gone to another copy of this program (a restarted container gives
// the same one). The holder keeps the file's system lock; a file nobody keeps locked is left
// over and is removed. Removals of a stale lock exclude each other through the ".rmlock" file,
// as the lock's own stale check does.
bool TFolderLock::TakeOverUnheldLock() {
    const std::optional<TLockHolder> holder = Holder();
    if (!holder || holder->Host != QSysInfo::machineHostName().toStdString())
        return false;
    QLockFile removal(Lock.fileName() + ".rmlock");
    return removal.tryLock(0) && Lock.removeStaleLockFile() && Lock.tryLock(0);
}

Result<void> TFolderLock::Acquire() {
    Trace("FL.TFL.Acquire");
    std::error_code ignored;
    std::filesystem::create_directories(Folder, ignored);
    if (Lock.tryLock(0))
        return {};
    switch (Lock.error()) {
    case QLockFile::LockFailedError:
        if (TakeOverUnheldLock())
            return {};
        return TError{0, FolderInUseMessage(Folder, Holder())};
    case QLockFile::PermissionError:
        return TError{0, "Unable to lock the program folder " + Folder + ": no permission to " +
                             "write " + FolderLockName + " in it."};
    default:
        return TError{0, "Unable to lock the program folder " + Folder + ": " + FolderLockName +
                             " could not be written."};
    }
}

} // namespace quillery
