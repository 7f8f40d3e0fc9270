/*
 * Starts a program with posix_spawn, its output sent to a file, and ends it with a signal and a
 * wait; a test can poll that file to learn when the program is ready.
 */
#include "support/BackgroundProcess.h"

#include "support/Files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quillery::test_support {

TBackgroundProcess::TBackgroundProcess(const std::string& path,
                                       const std::vector<std::string>& arguments,
                                       const std::filesystem::path& output) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument array must end with a null pointer; its other entries point into the caller's
    // strings, which outlive the spawn call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Comes after the open, since file actions run in the order added: error output joins the file
    // already on descriptor 1.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int status = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        throw std::runtime_error("cannot start " + path);
    Pid = child;
}

TBackgroundProcess::~TBackgroundProcess() {
    Stop();
}

void TBackgroundProcess::Stop() {
    if (Pid < 0)
        return;
    ::kill(Pid, SIGTERM);
    int status = 0;
    ::waitpid(Pid, &status, 0);
    // Once waited for, the process id may be reused, so it is forgotten and the destructor's Stop
    // signals nothing.
    Pid = -1;
}

std::string WaitForFileText(const std::filesystem::path& path, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        std::error_code error;
        // On an error file_size returns the largest value, not 0, so a file that does not exist
        // yet is told apart only by the error code.
        if (std::filesystem::file_size(path, error) > 0 && !error)
            return ReadFile(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

} // namespace quillery::test_support
