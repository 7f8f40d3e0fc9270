// The installed software: uninstall entries of the registry and program shortcuts.
#pragma once

#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <vector>

namespace quillery {

// Fills the list from the uninstall entries, then the Start menus (with their subfolders), then
// the desktops (without) of all user profiles, as asked; one entry per product.
void DiscoverSoftware(Machine& machine, std::vector<TSoftware>& software, bool fromRegistry,
                      bool fromStartMenu, bool fromDesktop);

} // namespace quillery
