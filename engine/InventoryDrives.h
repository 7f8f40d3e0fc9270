// The drives with sizes and file systems, and the hard disks' models and serial numbers.
#pragma once

#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <string>
#include <vector>

namespace quillery {

struct TDiskIdentification {
    bool ScsiFound = false;
    std::string FirstError;
};

void GetDrives(Machine& machine, std::vector<TDiskDrive>& drives);
// Clears both lists and fills them with parallel entries.
TDiskIdentification IdentifyDisks(Machine& machine, TNameList& models, TNameList& serials);

} // namespace quillery
