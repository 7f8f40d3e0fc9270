// Software from the uninstall entries of the registry.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/software/SoftwareList.h"

namespace quillery {

// Every uninstall entry with a display name that is installer-managed (has a value
// "WindowsInstaller") or whose uninstall command is valid, in the registry's order. An error
// while reading ends the scan; what was inserted stays.
void ScanUninstallEntries(Machine& machine, TSoftwareList& software);

} // namespace quillery
