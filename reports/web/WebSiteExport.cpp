#include "reports/web/WebSiteExport.h"

#include "localization/Localization.h"
#include "reports/templates/InventoryError.h"

namespace quillery {

bool ExportToWebSite(const std::string&, bool, TInventoryData*) {
    ShowInventoryError(MessageText("NotAvailableYet"));
    return false;
}

} // namespace quillery
