/*
 * Starts a program with posix_spawn, its standard output and error joined in one pipe, and reads
 * that to the end before collecting the exit code. A program that cannot be started throws, while
 * one that fails is reported through ExitCode. FindProgramOnPath supplies full paths, since
 * RunProgram itself does not search PATH.
 */
#include "support/Process.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillery::test_support {

TProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& variables) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Inherited entries named in the variables are dropped here, so that a new value does not
        // stand beside the old one and an empty value removes the variable.
        if (variables.count(text.substr(0, text.find('='))) == 0)
            environment.push_back(text);
    }
    for (const auto& [name, value] : variables)
        if (!value.empty())
            environment.push_back(name + "=" + value);

    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The pointers refer into the strings of environment, which must not grow or change from here
    // until the program is started.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Neither end stays open in the program beyond its output: a server it leaves running
    // would otherwise hold the pipe, and the reading here would never end.
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made as descriptors 1 and 2 lose the close-on-exec flag, so these two stay open
    // in the program.
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const int status =
        posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (status != 0) {
        ::close(output[0]);
        throw std::runtime_error("cannot start " + path);
    }
    TProgramRun run;
    char buffer[4096];
    // Reading ends when the last writing end is closed, which is why this process closed its own.
    // Waiting for the exit first could hang, with the program blocked on a full pipe.
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        run.Output.append(buffer, static_cast<std::size_t>(got));
    ::close(output[0]);
    int exit = 0;
    ::waitpid(child, &exit, 0);
    // A program ended by a signal has no exit code and gives -1.
    run.ExitCode = WIFEXITED(exit) ? WEXITSTATUS(exit) : -1;
    return run;
}

std::string FindProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0)
            return (std::filesystem::path(folder) / name).string();
    return {};
}

} // namespace quillery::test_support
