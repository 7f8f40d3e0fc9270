/*
 * Prepares a database export and hands it to WriteInventoryToDatabase: it reads the creation
 * script, loads the inventory and builds the row source with the configured history filter. A stop
 * request is looked for before the first step and after the script and the inventory are read, so
 * a stop seen here returns before the writer is called.
 */
#include "reports/database/DatabaseExport.h"

#include "database/history/HistorySettings.h"
#include "database/records/InventoryLoading.h"
#include "options/InventoryOptions.h"
#include "reports/database/DatabaseWriter.h"
#include "reports/sql/ProgramExportSource.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"

namespace quillery {

TDatabaseExportResult ExportToDatabase(const std::string& connectionString,
                                       TDatabaseExportProgress& progress) {
    if (progress.NeedExit())
        return TDatabaseExportResult::Stopped;
    // Read before the inventory, so that a missing template fails without waiting for the load.
    const std::optional<std::string> script = ReadTemplateBytes(SqlTemplateName);
    if (!script) {
        ShowInventoryError(UnableToOpenTemplateText(SqlTemplateName));
        return TDatabaseExportResult::Failed;
    }
    if (progress.NeedExit())
        return TDatabaseExportResult::Stopped;
    LoadInventoryDatas();
    if (progress.NeedExit())
        return TDatabaseExportResult::Stopped;
    TSqlRowSource source = ProgramExportSource(HistorySettings().Filters.ForExportToSQLFile);
    source.DatabaseVariant = true;
    const TExportOptions& options = InventoryOptions().Export;
    return WriteInventoryToDatabase({connectionString, options.LoginTimeout, options.QueryTimeout},
                                    *script, source, progress);
}

} // namespace quillery
