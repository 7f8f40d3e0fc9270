/*
 * Forks the test program, runs the body in the child and lets the parent kill and reap it.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace quillery::test_support {

TChildProcess::TChildProcess(const std::function<void()>& body) {
    Pid = ::fork();
    if (Pid < 0)
        throw std::runtime_error("fork");
    if (Pid == 0) {
        int status = 0;
        try {
            body();
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
}

TChildProcess::~TChildProcess() {
    Kill();
}

bool TChildProcess::Kill() {
    if (Pid <= 0)
        return false;
    ::kill(Pid, SIGKILL);
    int status = 0;
    ::waitpid(Pid, &status, 0);
    Pid = -1;
    // A child that ended by itself stays waitable, so the signal call alone proves nothing; only
    // its wait status shows that SIGKILL ended it.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace quillery::test_support
