/*
 * Gathers an inventory while the please-wait window names the current step, then gives it away to
 * ProcessInventory. LocalInventory is a plain pointer to the same object, so it is cleared again
 * if no record comes back. The wait window is closed before a failure is told.
 */
#include "admin/gui/LocalCollection.h"

#include "admin/gui/PleaseWaitForm.h"
#include "admin/gui/QtText.h"
#include "database/records/InventoryData.h"
#include "database/records/ReportProcessing.h"
#include "engine/CollectInventory.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <memory>
#include <string>
#include <utility>

namespace quillery {

void CollectLocalInventory(Machine& machine) {
    Trace("IU.TIF.CollectLocalInventory");
    ShowPleaseWait(true);
    auto inventory = std::make_unique<TInventory>();
    CollectInventoryInto(*inventory, CollectSettings(), DeviceClassTable(), machine,
                         [](const std::string& step) {
                             SetPleaseWaitText(ToQString(MessageText("Collecting") + ": " + step));
                         });
    // Copied before the inventory is moved away, because the error box needs the name even without
    // a record.
    const std::string hostName = inventory->HostName;
    LocalInventory = inventory.get();
    const TInventoryData* record = ProcessInventory(std::move(inventory));
    if (!record)
        LocalInventory = nullptr;
    ShowPleaseWait(false);
    // The null test must come first, since Modified() is asked of the record itself.
    if (!record || record->Modified())
        UserInteraction().ShowErrorBox(
            FormatText(MessageText("UnableToSave"), {DataFilePath(hostName)}));
}

} // namespace quillery
