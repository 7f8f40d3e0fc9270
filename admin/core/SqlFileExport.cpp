#include "admin/core/SqlFileExport.h"

#include "localization/Localization.h"
#include "reports/templates/InventoryError.h"

namespace quillery {

bool ExportSqlScriptFile(const std::string&) {
    ShowInventoryError(MessageText("NotAvailableYet"));
    return false;
}

} // namespace quillery
