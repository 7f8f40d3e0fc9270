#include "database/records/ReportProcessing.h"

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

TInventoryData* ProcessInventory(std::unique_ptr<TInventory> inventory, TInventoryDatas& datas,
                                 TRecordSaveGroup* group, bool* isNew) {
    if (!inventory || !IsUsableHostFileName(inventory->HostName))
        return nullptr;
    // A record saved at once must not be overwritten later by an older text still pending, and
    // the reports that arrived before this one go in first.
    if (!group)
        datas.FlushPendingSaves();
    TInventoryData* record = datas.FindByHostName(inventory->HostName);
    const bool made = record == nullptr;
    if (isNew)
        *isNew = made;
    if (record)
        record->Compare(*inventory);
    else
        record = &datas.Add(std::make_unique<TInventoryData>());
    record->UpdateTime = NowDateTime();
    record->AssignInventory(std::move(inventory));
    record->AssignAdditionalInfoFromInventory();
    if (group)
        group->Add(*record);
    else
        record->Save();
    if (InstalledUpdater)
        InstalledUpdater->UpdateComputer(*record, made);
    return record;
}

TInventoryData* ProcessInventoryStr(std::string_view text, TInventoryDatas& datas,
                                    TDeviceClassTable& classes, TRecordSaveGroup* group,
                                    bool* isNew) {
    std::unique_ptr<TInventory> inventory = GetInventoryFromStr(text, classes);
    return inventory ? ProcessInventory(std::move(inventory), datas, group, isNew) : nullptr;
}

} // namespace quillery
