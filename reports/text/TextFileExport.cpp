#include "reports/text/TextFileExport.h"

#include "localization/Localization.h"
#include "reports/templates/InventoryError.h"

namespace quillery {

bool ExportTextFile(const std::string&) {
    ShowInventoryError(MessageText("NotAvailableYet"));
    return false;
}

} // namespace quillery
