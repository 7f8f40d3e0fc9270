// One received report taken into the inventory on the main thread.
#pragma once

#include "database/records/InventoryData.h"
#include "database/records/RecordSaveGroup.h"

#include <string_view>

namespace quillery {

// The record the report went into, or none when the text is not a usable report. The record is
// saved at once, or when the group is committed if one is given; isNew, when given, tells
// whether the record was made for this report. unusableHostName, when given, tells whether the
// report was dropped because its host name cannot name a data file.
TInventoryData* ProcessInventoryStrProm(std::string_view text, TRecordSaveGroup* group = nullptr,
                                        bool* isNew = nullptr, bool* unusableHostName = nullptr);

} // namespace quillery
