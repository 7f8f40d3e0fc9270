// Runs a built program for end-to-end tests and captures what it printed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quillery::test_support {

struct TProgramRun {
    int ExitCode = -1;
    std::string Output;
};

// Runs the program with the arguments; the variables are set (or, when empty, removed) in a
// copy of this process's environment.
TProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& variables);

// The program's path in a folder of PATH, as a shell finds it; empty when none has it.
std::string FindProgramOnPath(const std::string& name);

} // namespace quillery::test_support
