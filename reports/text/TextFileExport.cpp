/*
 * Renders the whole inventory as one indented text in memory and then saves it, so saving starts
 * only once the text is complete; a failed save is shown and returned as false.
 */
#include "reports/text/TextFileExport.h"

#include "database/history/HistorySettings.h"
#include "engine/files/MyFile.h"
#include "reports/sql/ProgramExportSource.h"
#include "reports/templates/InventoryError.h"
#include "reports/text/TextFileWriter.h"

namespace quillery {

bool ExportTextFile(const std::string& fileName) {
    const std::string text =
        InventoryTextFileText(ProgramExportSource(HistorySettings().Filters.ForExportToTextFile));
    if (SaveFileSafely(fileName, text) != TSaveResult::Saved) {
        ShowInventoryError(UnableToSaveText(fileName));
        return false;
    }
    return true;
}

} // namespace quillery
