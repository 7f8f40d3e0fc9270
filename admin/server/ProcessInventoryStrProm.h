// One received report taken into the inventory on the main thread.
#pragma once

#include "database/records/InventoryData.h"
#include "database/records/RecordSaveGroup.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace quillery {

// The record the report went into, or none when the text is not a usable report, when its host
// name cannot name a data file (unusableHostName, when given, tells this case), or when it is for
// a computer with neither record nor data file while maxRecords records are held already (which
// is logged). The record is saved at once, or when the group is committed if one is given;
// isNew, when given, tells whether the record was made for this report.
TInventoryData*
ProcessInventoryStrProm(std::string_view text, TRecordSaveGroup* group = nullptr,
                        bool* isNew = nullptr, bool* unusableHostName = nullptr,
                        std::int64_t maxRecords = std::numeric_limits<std::int64_t>::max(),
                        const std::function<void(const std::string&)>& log = nullptr);

} // namespace quillery
