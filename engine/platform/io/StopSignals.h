// Stop requests from the service manager and the terminal (SIGTERM, SIGINT) turned into a
// readable descriptor, so that an event loop can run the shut-down sequence on its own thread.
#pragma once

namespace quillery {

// Installs the handlers once and returns the descriptor that becomes readable after a stop
// request; -1 when it cannot be set up. A terminal's pause request (SIGTSTP) is refused.
int OpenStopSignalDescriptor();
// Reads the pending notifications so the descriptor waits for the next request.
void DrainStopSignals(int descriptor);

} // namespace quillery
