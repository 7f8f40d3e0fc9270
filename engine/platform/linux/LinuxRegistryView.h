// The parts of the registry view this host's backend builds from the system, one per area.
#pragma once

#include "engine/platform/RegistryTree.h"

namespace quillery {

// The product name ("Software\Microsoft\Windows NT\CurrentVersion") from os-release.
void AddIdentityKeys(TRegistryTree& registry);
// "HARDWARE\DESCRIPTION\System\CentralProcessor\0" with the clock as "~MHz" where known.
void AddProcessorKeys(TRegistryTree& registry);

} // namespace quillery
