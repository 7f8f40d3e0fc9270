#include "database/records/ReportProcessing.h"

#include "database/records/DamagedDataFile.h"
#include "database/records/ReportParser.h"
#include "engine/files/HostFileName.h"
#include "util/DateTimeText.h"

namespace quillery {

namespace {
TWebSiteUpdater* InstalledUpdater = nullptr;
}

void SetWebSiteUpdater(TWebSiteUpdater* updater) {
    InstalledUpdater = updater;
}

void WebSiteGroupProcessed() {
    if (InstalledUpdater)
        InstalledUpdater->GroupProcessed();
}

TInventoryData* ProcessInventory(std::unique_ptr<TInventory> inventory, TInventoryDatas& datas,
                                 TRecordSaveGroup* group, bool* isNew) {
    if (!inventory || !IsUsableHostFileName(inventory->HostName))
        return nullptr;
    // A record saved at once must not be overwritten later by an older text still pending, and
    // the reports that arrived before this one go in first.
    if (!group)
        datas.FlushPendingSaves();
    TInventoryData* record = datas.FindByHostName(inventory->HostName);
    // A damaged data file that could not be moved aside is kept rather than written over.
    if (!record && SomethingAt(DataFilePath(inventory->HostName)))
        return nullptr;
    const bool made = record == nullptr;
    if (isNew)
        *isNew = made;
    if (record) {
        record->Compare(*inventory);
        record->AssignInventory(std::move(inventory));
    } else {
        // The list knows a record by the host name it has when added.
        auto fresh = std::make_unique<TInventoryData>();
        fresh->AssignInventory(std::move(inventory));
        record = &datas.Add(std::move(fresh));
    }
    record->UpdateTime = NowDateTime();
    record->AssignAdditionalInfoFromInventory();
    if (group)
        group->Add(*record);
    else
        record->Save();
    if (InstalledUpdater)
        InstalledUpdater->UpdateComputer(*record, made, group != nullptr);
    return record;
}

TInventoryData* ProcessInventoryStr(std::string_view text, TInventoryDatas& datas,
                                    TDeviceClassTable& classes, TRecordSaveGroup* group,
                                    bool* isNew) {
    std::unique_ptr<TInventory> inventory = GetInventoryFromStr(text, classes);
    return inventory ? ProcessInventory(std::move(inventory), datas, group, isNew) : nullptr;
}

} // namespace quillery
