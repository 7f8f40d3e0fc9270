#include "admin/server/ProcessInventoryStrProm.h"

#include "database/records/ReportParser.h"
#include "database/records/ReportProcessing.h"
#include "database/store/MyIniFile.h"
#include "engine/files/HostFileName.h"
#include "util/Trace.h"

#include <memory>
#include <utility>

namespace quillery {

TInventoryData* ProcessInventoryStrProm(std::string_view text, TRecordSaveGroup* group, bool* isNew,
                                        bool* unusableHostName, std::int64_t maxRecords,
                                        const std::function<void(const std::string&)>& log) {
    Trace("IU.TIF.ProcessInventoryStrProm");
    TMyIniFile store;
    store.SetText(text);
    std::unique_ptr<TInventory> inventory = GetInventoryFromStore(store, DeviceClassTable());
    const bool unusable = inventory && !IsUsableHostFileName(inventory->HostName);
    if (unusableHostName)
        *unusableHostName = unusable;
    if (!inventory || unusable)
        return nullptr;
    TInventoryDatas& datas = InventoryDatas();
    // Computers known by their data file only count as much as those loaded.
    if (static_cast<std::int64_t>(datas.Count() + datas.IndexedCount()) >= maxRecords &&
        !datas.FindByHostName(inventory->HostName)) {
        if (log)
            log("Report from computer " + inventory->HostName + " dropped: " +
                std::to_string(maxRecords) + " computers (MaxRecords) are on record already");
        return nullptr;
    }
    // There is no main window to re-display the record or re-sort its tree yet; the receiving
    // server tells once the record is saved.
    return ProcessInventory(std::move(inventory), datas, group, isNew);
}

} // namespace quillery
