#include "admin/server/ProcessInventoryStrProm.h"

#include "database/records/ReportProcessing.h"
#include "util/Trace.h"

namespace quillery {

TInventoryData* ProcessInventoryStrProm(std::string_view text, TRecordSaveGroup* group,
                                        bool* isNew) {
    Trace("IU.TIF.ProcessInventoryStrProm");
    // There is no main window to re-display the record or re-sort its tree yet; the receiving
    // server tells once the record is saved.
    return ProcessInventoryStr(text, InventoryDatas(), DeviceClassTable(), group, isNew);
}

} // namespace quillery
