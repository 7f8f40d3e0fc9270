// "Quillbox /export:<kind> <target>": one export of the stored records with the
// configuration's options and filters, without a window and without questions.
#pragma once

#include "admin/app/LaunchSwitches.h"

#include <ostream>

namespace quillery {

class Machine;

// 0 after the success line on out; 1 after the reason on log.
int RunHeadlessExport(const TLaunchSwitches& switches, Machine& machine, std::ostream& out,
                      std::ostream& log);

} // namespace quillery
