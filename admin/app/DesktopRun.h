// Quillbox as the administrator's desktop program: the main window over the records of the
// program folder, the receiving server, the single-instance channel, and the end of the
// session or a stop signal saving everything.
#pragma once

#include "admin/app/LaunchSwitches.h"
#include "engine/platform/Machine.h"

#include <ostream>

namespace quillery {

// True when a running copy took over (this copy is to exit): "AllowOnlyOneCopy" is on and the
// running copy answered. A running copy that does not answer in time is told on the log and
// also ends this copy, with exit code 1 in exitCode; otherwise exitCode is 0.
bool CheckOnlyOneCopy(std::ostream& log, int& exitCode);

// Runs the event loop of the existing QApplication; exit code 0 when everything was saved.
int RunDesktop(const TLaunchSwitches& switches, Machine& machine, std::ostream& log);

} // namespace quillery
