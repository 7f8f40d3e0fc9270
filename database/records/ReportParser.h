// Reads an inventory report, or the report sections of a data file, back into a TInventory.
#pragma once

#include "database/store/MyIniFile.h"
#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"

#include <memory>
#include <string_view>

namespace quillery {

// None when the report has no "General" section, no host name, or a host name that cannot name
// a data file; unusable entries are dropped and the rest is taken.
std::unique_ptr<TInventory> GetInventoryFromStr(std::string_view text,
                                                TDeviceClassTable& classes = DeviceClassTable());
// The same from sections already in a store; here only an empty host name gives none. The
// store's current section is left changed.
std::unique_ptr<TInventory> GetInventoryFromStore(TMyIniFile& store,
                                                  TDeviceClassTable& classes = DeviceClassTable());

} // namespace quillery
