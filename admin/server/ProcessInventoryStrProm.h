// One received report taken into the inventory on the main thread.
#pragma once

#include "database/InventoryData.h"

#include <string_view>

namespace quillery {

// The record the report went into, or none when the text is not a usable report.
TInventoryData* ProcessInventoryStrProm(std::string_view text);

} // namespace quillery
