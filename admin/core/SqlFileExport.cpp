/*
 * Builds the complete script in memory, then hands it over in one save. ExportSqlScriptFile reads
 * the creation template first, so a template that cannot be read ends the run before the target
 * file is touched. The configuration reaches the script writer through SqlScriptOptions.
 */
#include "admin/core/SqlFileExport.h"

#include "admin/core/SqlDateTime.h"
#include "database/history/HistorySettings.h"
#include "engine/files/MyFile.h"
#include "engine/files/ProgramPaths.h"
#include "options/InventoryOptions.h"
#include "reports/sql/ProgramExportSource.h"
#include "reports/sql/SqlScript.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"
#include "util/Trace.h"

#include <optional>

namespace quillery {

TSqlScriptOptions SqlScriptOptions(const TExportToSQLOptions& options) {
    TSqlScriptOptions script;
    // Only the value 1 selects the custom format; with another value the format is passed along
    // but not used.
    const bool customDateTime = options.DateTimeFormat == 1;
    // The format is captured by value because the function is called after this one has returned.
    script.FormatDateTime = [customDateTime, format = options.CustomDateTimeFormat](double value) {
        return FormatSqlDateTime(customDateTime, format, value);
    };
    script.CustomSeparator = options.CommandsSeparator == 1;
    script.Separator = options.CustomCommandsSeparator;
    return script;
}

bool ExportSqlScriptFile(const std::string& fileName) {
    Trace("SFE.ESSFExportSqlScriptFile");
    const std::optional<std::string> creationScript = ReadTemplateLines(SqlTemplateName);
    if (!creationScript) {
        ShowInventoryError(UnableToOpenTemplateText(SqlTemplateName));
        return false;
    }
    const std::string script = SqlScriptText(
        *creationScript, ProgramExportSource(HistorySettings().Filters.ForExportToSQLFile),
        SqlScriptOptions(InventoryOptions().ExportToSQL));
    // The resolved path is also the one the error message names.
    const std::string path = ProgramFilePath(fileName);
    if (SaveFileSafely(path, script) != TSaveResult::Saved) {
        ShowInventoryError(UnableToSaveText(path));
        return false;
    }
    return true;
}

} // namespace quillery
