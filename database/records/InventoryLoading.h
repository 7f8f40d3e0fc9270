// Loading computer records from their data files in the "Inventory" folder.
#pragma once

#include "database/records/InventoryData.h"
#include "database/records/InventoryDatas.h"

#include <memory>
#include <string_view>

namespace quillery {

// The record of the host's data file; none when the host name cannot name a file, or the file
// is missing, unreadable or has no host name in its "General" section. The file's name wins
// over the host name inside it.
std::unique_ptr<TInventoryData> LoadInventoryData(std::string_view hostName);
// Adds the record of every "*.ini" file of the "Inventory" folder that the list lacks; names
// that cannot be host names are skipped. Records whose files vanished stay.
void LoadInventoryDatas(TInventoryDatas& datas = InventoryDatas());

} // namespace quillery
