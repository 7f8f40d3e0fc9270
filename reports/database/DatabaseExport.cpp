#include "reports/database/DatabaseExport.h"

#include "database/departments/Departments.h"
#include "database/history/HistorySettings.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "engine/DeviceClasses.h"
#include "options/InventoryOptions.h"
#include "reports/database/DatabaseWriter.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"

namespace quillery {

namespace {

constexpr std::string_view CreationScriptName = "Templates\\SQL.sql";

} // namespace

TDatabaseExportResult ExportToDatabase(const std::string& connectionString,
                                       TDatabaseExportProgress& progress) {
    if (progress.NeedExit())
        return TDatabaseExportResult::Stopped;
    const std::optional<std::string> script = ReadTemplateBytes(CreationScriptName);
    if (!script) {
        ShowInventoryError(UnableToOpenTemplateText(CreationScriptName));
        return TDatabaseExportResult::Failed;
    }
    if (progress.NeedExit())
        return TDatabaseExportResult::Stopped;
    LoadInventoryDatas();
    if (progress.NeedExit())
        return TDatabaseExportResult::Stopped;
    const THistorySettings& history = HistorySettings();
    TSqlRowSource source{InventoryDatas(),  Departments(), DeviceClassTable(),
                         ComputerEditors(), UserEditors(), Journals()};
    source.HistoryFilter = history.Filters.ForExportToSQLFile ? &history : nullptr;
    source.DatabaseVariant = true;
    const TExportOptions& options = InventoryOptions().Export;
    return WriteInventoryToDatabase({connectionString, options.LoginTimeout, options.QueryTimeout},
                                    *script, source, progress);
}

} // namespace quillery
