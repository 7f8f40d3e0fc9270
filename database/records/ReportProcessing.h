// What happens when an inventory report arrives: the computer's record is found or made, the
// differences go into its history, the record takes the new inventory and is saved.
#pragma once

#include "database/records/InventoryDatas.h"
#include "database/records/RecordSaveGroup.h"
#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"

#include <memory>
#include <string_view>

namespace quillery {

// Told about every record a report updated; the web-site export refreshes the computer's pages
// through it when that option is on. A record that joined a group (grouped) is one of several
// processed together: what concerns them all waits for GroupProcessed.
class TWebSiteUpdater {
public:
    virtual ~TWebSiteUpdater() = default;
    virtual void UpdateComputer(TInventoryData& record, bool isNew, bool grouped) = 0;
    virtual void GroupProcessed() = 0;
};

// Not owned; while none is installed no pages are made.
void SetWebSiteUpdater(TWebSiteUpdater* updater);
// Tells the installed updater that the reports of a group are all processed.
void WebSiteGroupProcessed();

// The record the inventory went into; none when its host name cannot name a data file, which
// drops the inventory like a report without host name, or when the computer's damaged data file
// could not be moved aside, which is kept. The record is saved at once (after the
// list's pending saves are finished), or joins the group when one is given, to be saved when the
// group is committed. isNew, when given, tells whether the record was made for this inventory
// (the computer had neither a record nor a data file).
TInventoryData* ProcessInventory(std::unique_ptr<TInventory> inventory,
                                 TInventoryDatas& datas = InventoryDatas(),
                                 TRecordSaveGroup* group = nullptr, bool* isNew = nullptr);
// None, and nothing changes, when the text is not a usable report.
TInventoryData* ProcessInventoryStr(std::string_view text,
                                    TInventoryDatas& datas = InventoryDatas(),
                                    TDeviceClassTable& classes = DeviceClassTable(),
                                    TRecordSaveGroup* group = nullptr, bool* isNew = nullptr);

} // namespace quillery
