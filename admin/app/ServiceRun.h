// Quillbox running headless as the service: started, receiving reports until the service
// manager (SIGTERM) or the terminal (SIGINT) stops it, then shut down saving everything.
#pragma once

#include "admin/app/LaunchSwitches.h"
#include "engine/platform/Machine.h"

#include <ostream>

namespace quillery {

// Runs the event loop of the existing QCoreApplication; the log goes to the system journal
// when the service manager started the program.
int RunService(const TLaunchSwitches& switches, Machine& machine, std::ostream& log);

} // namespace quillery
