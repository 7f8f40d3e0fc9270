/*
 * Turns SIGTERM, SIGINT and SIGHUP into bytes on a non-blocking pipe, so a stop request can be
 * waited for like other input. OnStopSignal writes to WriteEnd, and the returned read end stays
 * readable until DrainStopSignals empties it. The pipe is made once; later calls return the same
 * descriptor.
 */
#include "engine/platform/io/StopSignals.h"

#include "engine/platform/io/posix/SystemError.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quillery {

namespace {

int WriteEnd = -1;
int ReadEnd = -1;

void OnStopSignal(int) {
    // The interrupted code may be about to check its own errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending request.
    [[maybe_unused]] const auto written = write(WriteEnd, &byte, 1);
    errno = saved;
}

bool MakeNonBlocking(int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    return flags >= 0 && fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0 &&
           fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

Result<int> OpenStopSignalDescriptor() {
    if (ReadEnd >= 0)
        return ReadEnd;
    int ends[2];
    if (pipe(ends) != 0)
        return SystemError("make the stop request pipe");
    if (!MakeNonBlocking(ends[0]) || !MakeNonBlocking(ends[1])) {
        // Taken before the closes, which may overwrite errno.
        const TError error = SystemError("set up the stop request pipe");
        close(ends[0]);
        close(ends[1]);
        return error;
    }
    // Stored before the handlers are installed, since a signal may arrive at once.
    ReadEnd = ends[0];
    WriteEnd = ends[1];
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal or a reload request: the program ends, saving everything, as it does
    // for a stop.
    sigaction(SIGHUP, &action, nullptr);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTSTP, &ignore, nullptr);
    return ReadEnd;
}

void DrainStopSignals(int descriptor) {
    char buffer[64];
    // Ends with -1 on an empty pipe because the read end is non-blocking.
    while (read(descriptor, buffer, sizeof buffer) > 0) {
    }
}

} // namespace quillery
