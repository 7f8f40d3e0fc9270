/*
 * Leaves the drive list as it was passed in and returns both disk lists empty, hence equally long.
 */
#include "engine/InventoryDrives.h"

namespace quillery {

void GetDrives(Machine&, std::vector<TDiskDrive>&) {}

TDiskIdentification IdentifyDisks(Machine&, TNameList& models, TNameList& serials) {
    models.Clear();
    serials.Clear();
    return {};
}

} // namespace quillery
