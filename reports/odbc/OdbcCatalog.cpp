#include "reports/odbc/OdbcCatalog.h"

#include "localization/Localization.h"

namespace quillery {

std::vector<std::string> OdbcDrivers() {
    return {};
}

std::vector<std::string> OdbcDataSources() {
    return {};
}

std::string TestOdbcConnection(const std::string&, int) {
    return MessageText("NotAvailableYet");
}

} // namespace quillery
