// The installed software: uninstall entries of the registry and program shortcuts.
#pragma once

#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <vector>

namespace quillery {

void DiscoverSoftware(Machine& machine, std::vector<TSoftware>& software, bool fromRegistry,
                      bool fromStartMenu, bool fromDesktop);

} // namespace quillery
