// The drives with sizes and file systems, and the hard disks' models and serial numbers.
#pragma once

#include "engine/Inventory.h"
#include "engine/platform/Machine.h"

#include <string>
#include <vector>

namespace quillery {

// What the disk identification found besides the models: whether the SCSI-port pass reached a
// disk, and the first error text of either pass.
struct TDiskIdentification {
    bool ScsiFound = false;
    std::string FirstError;
};

// Appends one drive per drive letter in letter order: removable, network and CD-ROM drives
// without sizes, fixed and RAM drives with sizes; a fixed drive whose volume serial number an
// earlier drive already has becomes "Subst". An error while reading a letter ends the walk.
void GetDrives(Machine& machine, std::vector<TDiskDrive>& drives);
// Asks the physical drives (SMART) and then the SCSI ports (miniport) for identification data.
// Clears both lists and fills them with parallel entries: each model once, its serial number
// beside it.
TDiskIdentification IdentifyDisks(Machine& machine, TNameList& models, TNameList& serials);

} // namespace quillery
