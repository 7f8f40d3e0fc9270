#include "admin/server/ProcessInventoryStrProm.h"

#include "database/records/ReportProcessing.h"
#include "util/Trace.h"

namespace quillery {

TInventoryData* ProcessInventoryStrProm(std::string_view text, TRecordSaveGroup* group) {
    Trace("IU.TIF.ProcessInventoryStrProm");
    // There is no main window to re-display the record or re-sort its tree yet.
    return ProcessInventoryStr(text, InventoryDatas(), DeviceClassTable(), group);
}

} // namespace quillery
