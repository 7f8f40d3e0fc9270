#include "reports/text/TabFilesExport.h"

#include "localization/Localization.h"
#include "reports/templates/InventoryError.h"

namespace quillery {

bool ExportTabFiles(const std::string&, const TReplaceFilesQuestion&) {
    ShowInventoryError(MessageText("NotAvailableYet"));
    return false;
}

} // namespace quillery
