#include "admin/server/ProcessInventoryStrProm.h"

#include "database/records/HostFileName.h"
#include "database/records/ReportParser.h"
#include "database/records/ReportProcessing.h"
#include "database/store/MyIniFile.h"
#include "util/Trace.h"

#include <memory>
#include <utility>

namespace quillery {

TInventoryData* ProcessInventoryStrProm(std::string_view text, TRecordSaveGroup* group, bool* isNew,
                                        bool* unusableHostName) {
    Trace("IU.TIF.ProcessInventoryStrProm");
    TMyIniFile store;
    store.SetText(text);
    std::unique_ptr<TInventory> inventory = GetInventoryFromStore(store, DeviceClassTable());
    const bool unusable = inventory && !IsUsableHostFileName(inventory->HostName);
    if (unusableHostName)
        *unusableHostName = unusable;
    if (!inventory || unusable)
        return nullptr;
    // There is no main window to re-display the record or re-sort its tree yet; the receiving
    // server tells once the record is saved.
    return ProcessInventory(std::move(inventory), InventoryDatas(), group, isNew);
}

} // namespace quillery
