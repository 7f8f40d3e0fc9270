// The collection sequence: the steps that fill one inventory, in their fixed order, with the
// settings that guard them and the progress texts they report.
#pragma once

#include "engine/CollectSettings.h"
#include "engine/Console.h"
#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <memory>

namespace quillery {

// Runs every step into the inventory.
void CollectInventoryInto(TInventory& inventory, const TCollectSettings& settings,
                          TDeviceClassTable& classes, Machine& machine, const TProgress& progress);

// The process's one collected inventory; none until CollectInventory runs.
std::unique_ptr<TInventory>& GlobalInventory();

// Collects into the global inventory with the process-wide settings and class table; does
// nothing while the global inventory exists.
void CollectInventory(Machine& machine, const TProgress& progress);

// Deletes every "DiskDrive" name that mentions a floppy, moving it to "FloppyDisk" when that
// class is enabled; the names are walked from the last, so moved names arrive reversed.
void MoveFloppyNames(TInventory& inventory, TDeviceClassTable& classes);

// Orders the device lists by the table position of their classes.
void SortDeviceClasses(TInventory& inventory);

} // namespace quillery
