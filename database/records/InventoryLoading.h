// Loading computer records from their data files in the "Inventory" folder: at start only the
// host names are taken from the files' names, and a record is read when it is first needed.
#pragma once

#include "database/records/InventoryData.h"
#include "database/records/InventoryDatas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// The record of the host's data file; none when the host name cannot name a file, or there is
// no file. The file's name wins over the host name inside it. A data file that cannot be taken
// as a record (it cannot be read, is empty, does not end with a line break as every file
// written whole does, or has no host name in its "General" section) is moved aside into
// "Inventory/Damaged" and named to the user, and there is no record either; with moveDamaged
// false (a reader beside the program that writes the folder) it is only named and left.
std::unique_ptr<TInventoryData> LoadInventoryData(std::string_view hostName,
                                                  bool moveDamaged = true);
// Lists the host name of every "*.ini" file of the "Inventory" folder in the list's index,
// without reading any; names that cannot be host names are skipped.
void IndexInventoryFolder(TInventoryDatas& datas = InventoryDatas());
// The host name of every "*.ini" file of the "Inventory" folder, folders and names that cannot
// be host names excluded, ascending in the shared locale-aware order; no file is read.
std::vector<std::string> SortedDataFileHostNames();
// Adds the record of every "*.ini" file of the "Inventory" folder that the list lacks, in
// host-name order; names that cannot be host names are skipped. Records whose files vanished
// stay.
void LoadInventoryDatas(TInventoryDatas& datas = InventoryDatas());

} // namespace quillery
