/*
 * Checks that one writer at a time can hold a program folder through a lock file with three lines:
 * process number, program name and host name. A TFolderLock takes the folder with Acquire and
 * gives it up when it is destroyed, so the tests steer ownership with scopes. The tests either let
 * two locks compete or write a leftover file first, then look at the result, the error text and
 * what the file holds afterwards.
 */
#include "QuillboxProcess.h"

#include "admin/app/FolderLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace quillery;
using namespace quillery::test_support;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Must give the same spelling of the host name that the lock writes, because a leftover counts as
// local only if its host line matches.
std::string ThisHost() {
    return QSysInfo::machineHostName().toStdString();
}

// The name this process runs under, as a lock file records it.
std::string ThisProgram() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
}

std::string ThisPid() {
    return std::to_string(QCoreApplication::applicationPid());
}

class FolderLock : public ::testing::Test {
protected:
    // The trailing slash is part of the path handed to the lock, and the error text repeats it
    // unchanged.
    std::string Program() const { return Folder.Home().string() + "/"; }
    fs::path LockFile() const { return Folder.Home() / FolderLockName; }
    // A lock file as a program that ended without removing it leaves one behind.
    void LeaveLockFile(const std::string& pid, const std::string& program,
                       const std::string& host) {
        WriteFile(LockFile(), pid + "\n" + program + "\n" + host + "\n");
    }

    TProgramFolder Folder{"lock"};
};

TEST_F(FolderLock, TheSecondWriterIsRefusedUntilTheFirstEnds) {
    {
        TFolderLock first(Program());
        ASSERT_TRUE(first.Acquire());
        EXPECT_TRUE(Contains(ReadFile(LockFile()), ThisPid() + "\n"));

        // Both locks live in one process, so the number in the file is the caller's own. That must
        // not be enough to take the folder over while the first lock really holds it.
        TFolderLock second(Program());
        const Result<void> refused = second.Acquire();
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.Error().Text, "The program folder " + Program() + " is in use by " +
                                            ThisProgram() + " (process " + ThisPid() + " on " +
                                            ThisHost() +
                                            "); only one program at a time may write its records.");
        // A refused lock must leave the holder's file alone. This is checked while both objects
        // live, since the end of the block destroys them and the file goes with the first.
        EXPECT_TRUE(fs::exists(LockFile()));
    }
    EXPECT_FALSE(fs::exists(LockFile()));
    TFolderLock later(Program());
    EXPECT_TRUE(later.Acquire());
}

TEST_F(FolderLock, ALockLeftBehindOnThisComputerIsTakenOver) {
    // In the last case the file names the running program and its own number, just as a lock in
    // use would. The text of the file therefore cannot settle the matter; what counts is whether
    // the folder is held now.
    struct TLeftover {
        const char* Case;
        std::string Pid;
        std::string Program;
    };
    // No process has the number; the number is taken by another program; the number runs
    // this very program, which does not hold the folder (as after a restart in a container).
    for (const TLeftover& leftover :
         {TLeftover{"Ended", "2147483000", "Quillbox"},
          TLeftover{"NumberReused", ThisPid(), "Quillbox"},
          TLeftover{"SameProgramSameNumber", ThisPid(), ThisProgram()}}) {
        SCOPED_TRACE(leftover.Case);
        LeaveLockFile(leftover.Pid, leftover.Program, ThisHost());
        // Destroyed at the end of each round, which frees the folder before the next leftover is
        // written.
        TFolderLock lock(Program());
        const Result<void> taken = lock.Acquire();
        ASSERT_TRUE(taken) << taken.Error().Text;
        // Taking over rewrites the file, so the leftover's number and program name are replaced by
        // those of this process.
        EXPECT_TRUE(Contains(ReadFile(LockFile()), ThisPid() + "\n" + ThisProgram() + "\n"));
    }
}

TEST_F(FolderLock, ALockWrittenOnAnotherComputerIsRespected) {
    // A process number from another host says nothing about the processes here, so the lock stands
    // whether or not 4242 runs locally.
    LeaveLockFile("4242", "Quillbox", "office-server");
    TFolderLock lock(Program());
    const Result<void> refused = lock.Acquire();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(
        Contains(refused.Error().Text, "in use by Quillbox (process 4242 on office-server)"))
        << refused.Error().Text;
    // The refusal must not change a byte, or the real holder would lose its claim.
    EXPECT_EQ(ReadFile(LockFile()), "4242\nQuillbox\noffice-server\n");
}

TEST_F(FolderLock, AFolderThatCannotHoldTheLockIsNamed) {
    // A file stands where the program folder should be.
    WriteFile(Folder.Path() / "file", "");
    // The path leads through a regular file, so no lock file can be created below it. The message
    // has to name the folder instead of blaming another program.
    const std::string program = (Folder.Path() / "file").string() + "/";
    TFolderLock lock(program);
    const Result<void> refused = lock.Acquire();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(Contains(refused.Error().Text, "Unable to lock the program folder " + program))
        << refused.Error().Text;
}

} // namespace
