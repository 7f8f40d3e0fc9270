// Runs part of a test program in a child process that the test can kill at any moment, for
// tests of what an abrupt end leaves behind.
#pragma once

#include <functional>

namespace quillery::test_support {

class TChildProcess {
public:
    // Forks; the child runs the body and ends without returning into the test.
    explicit TChildProcess(const std::function<void()>& body);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Kills the child at once and waits for it; true when it was still running.
    bool Kill();

private:
    int Pid = -1;
};

} // namespace quillery::test_support
