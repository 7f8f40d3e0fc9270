/*
 * Writes the whole inventory as tab-separated files into one folder, with the journals' files in a
 * subfolder. ExportTabFiles goes through the same list twice: the first pass builds and checks the
 * paths and looks for existing files, the second renders each text and saves it. Failures are
 * shown here, so a false result needs no further message from the caller.
 */
#include "reports/text/TabFilesExport.h"

#include "database/history/HistorySettings.h"
#include "database/properties/Journals.h"
#include "engine/files/MyFile.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "reports/sql/ProgramExportSource.h"
#include "reports/templates/InventoryError.h"
#include "reports/text/TabFileWriter.h"

#include <filesystem>
#include <system_error>

namespace quillery {

namespace {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && fs::is_directory(folder, error))
        return true;
    ShowInventoryError(FormatText(MessageText("UnableToForceDirectories"), {folder.string()}));
    return false;
}

void UnableToCreate(const fs::path& path) {
    ShowInventoryError(FormatText(MessageText("UnableToCreateFile"), {path.string()}));
}

} // namespace

bool ExportTabFiles(const std::string& folder, const TReplaceFilesQuestion& replaceFiles) {
    const fs::path root(folder);
    if (!MakeFolder(root))
        return false;
    const TSqlRowSource source =
        ProgramExportSource(HistorySettings().Filters.ForExportToTextFiles);
    const std::vector<TTabFile> files = TabFiles(source.Journals);
    const fs::path journals = root / "Journals";

    // Every name is checked and the question asked before the first file is written, so a
    // refusal or a name that would leave the folder changes nothing.
    std::vector<fs::path> paths;
    bool anyExists = false;
    for (const TTabFile& file : files) {
        const bool journal = file.Kind == TTabFileKind::Journal;
        paths.push_back((journal ? journals : root) / (file.Name + ".txt"));
        if (journal && !IsUsableFileName(file.Name)) {
            UnableToCreate(paths.back());
            return false;
        }
        std::error_code error;
        // The link itself is looked at, not its target, so a dangling link counts as existing.
        // After the first hit no more lookups are made, while the names are still checked.
        anyExists = anyExists || fs::exists(fs::symlink_status(paths.back(), error));
    }
    if (anyExists && !replaceFiles())
        return false;
    if (source.Journals.Count() > 0 && !MakeFolder(journals))
        return false;

    for (std::size_t i = 0; i < files.size(); ++i) {
        // paths[i] belongs to files[i], as both follow one order. The first failure ends the run,
        // and the files saved before it stay.
        if (SaveFileSafely(paths[i].string(), TabFileText(source, files[i])) !=
            TSaveResult::Saved) {
            UnableToCreate(paths[i]);
            return false;
        }
    }
    return true;
}

} // namespace quillery
