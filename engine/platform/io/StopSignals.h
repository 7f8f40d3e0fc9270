// Stop requests from the service manager and the terminal (SIGTERM, SIGINT, SIGHUP) turned into a
// readable descriptor, so that an event loop can run the shut-down sequence on its own thread.
#pragma once

#include "util/Result.h"

namespace quillery {

// Installs the handlers once and gives the descriptor that becomes readable after a stop
// request. A terminal's pause request (SIGTSTP) is refused.
Result<int> OpenStopSignalDescriptor();
// Reads the pending notifications so the descriptor waits for the next request.
void DrainStopSignals(int descriptor);

} // namespace quillery
