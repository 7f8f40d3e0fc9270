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
                                 TRecordSaveGroup* group) {
    if (!inventory || !IsUsableHostFileName(inventory->HostName))
        return nullptr;
    TInventoryData* record = datas.FindByHostName(inventory->HostName);
    const bool isNew = record == nullptr;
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
        InstalledUpdater->UpdateComputer(*record, isNew);
    return record;
}

TInventoryData* ProcessInventoryStr(std::string_view text, TInventoryDatas& datas,
                                    TDeviceClassTable& classes, TRecordSaveGroup* group) {
    std::unique_ptr<TInventory> inventory = GetInventoryFromStr(text, classes);
    return inventory ? ProcessInventory(std::move(inventory), datas, group) : nullptr;
}

} // namespace quillery
