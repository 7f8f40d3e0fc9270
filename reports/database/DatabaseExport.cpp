#include "reports/database/DatabaseExport.h"

#include "localization/Localization.h"
#include "reports/templates/InventoryError.h"

namespace quillery {

TDatabaseExportResult ExportToDatabase(const std::string&, TDatabaseExportProgress&) {
    ShowInventoryError(MessageText("NotAvailableYet"));
    return TDatabaseExportResult::Failed;
}

} // namespace quillery
