// The stored records as lines of text, for checking what arrived without a window.
#pragma once

#include "database/records/InventoryDatas.h"

#include <string>

namespace quillery {

// One line per record, in host-name order ignoring case: host name, user and update time,
// separated by tabs; "never" for a record that was never updated.
std::string RecordListText(const TInventoryDatas& datas);

} // namespace quillery
