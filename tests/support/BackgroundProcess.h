// A program a test starts in the background, such as a server on loopback, and stops itself:
// its output goes to a file, and it is ended with SIGTERM when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillery::test_support {

class TBackgroundProcess {
public:
    TBackgroundProcess(const std::string& path, const std::vector<std::string>& arguments,
                       const std::filesystem::path& output);
    ~TBackgroundProcess();
    TBackgroundProcess(const TBackgroundProcess&) = delete;
    TBackgroundProcess& operator=(const TBackgroundProcess&) = delete;

    // Ends it and waits for it; stopping twice does nothing.
    void Stop();

private:
    int Pid = -1;
};

// Waits until the file exists and is not empty; its text, or empty after the time.
std::string WaitForFileText(const std::filesystem::path& path, int milliseconds);

} // namespace quillery::test_support
