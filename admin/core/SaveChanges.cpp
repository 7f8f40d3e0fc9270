#include "admin/core/SaveChanges.h"

#include "database/records/InventoryDatas.h"
#include "localization/Localization.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

namespace quillery {

void SaveChanges(bool ask) {
    Trace("IU.TIF.SaveChanges");
    // A record written here must not be overwritten afterwards by an older pending text.
    InventoryDatas().FlushPendingSaves();
    bool asked = !ask;
    for (const auto& record : InventoryDatas()) {
        if (!record->Modified())
            continue;
        if (!asked) {
            if (!UserInteraction().AskYesNo(MessageText("SaveChanges"), TDefaultAnswer::Yes))
                return;
            asked = true;
        }
        record->Save();
    }
}

} // namespace quillery
