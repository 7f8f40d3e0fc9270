/*
 * Imports the report files of a folder one by one. The constructor lists and sorts the files once,
 * so files added later are not seen. Each ImportNext then reads one file within the size limit,
 * passes its text to report processing and collects the host name, or tells why the file was not
 * read. ImportFolder repeats this until the list is used up.
 */
#include "admin/core/FolderImport.h"

#include "database/records/ReportProcessing.h"
#include "engine/platform/io/File.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "options/InventoryOptions.h"
#include "util/StringUtils.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace quillery {

namespace {

// An error while listing ends the walk without a message: a folder that cannot be opened gives an
// empty list, and a later failure keeps the files found so far.
std::vector<fs::path> ReportFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(fs::path(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_directory(error) && SameText(entry->path().extension().string(), ".ini"))
            files.push_back(entry->path());
    }
    // Directory order is unspecified; sorting makes the order of import and of the host names
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The whole file, when it is a regular file of at most maxSize bytes; else why not.
Result<std::string> ReadReport(const std::string& path, std::int64_t maxSize) {
    std::int64_t size = 0;
    Result<TFile> opened = OpenRegularFile(path, size);
    if (!opened)
        return opened.Error();
    const std::string tooLarge = path + " is larger than " + std::to_string(maxSize) + " bytes";
    // This refuses a file already too large before any of it is read; the check in the loop covers
    // growth afterwards.
    if (size > maxSize)
        return TError{0, tooLarge};
    // The file may grow while it is read: no more than the limit and one byte is taken.
    std::string text;
    char buffer[65536];
    for (;;) {
        const Result<std::size_t> got = opened.Value().Read(buffer, sizeof buffer);
        if (!got)
            return TError{got.Error().Code, path + ": " + got.Error().Text};
        if (got.Value() == 0)
            return text;
        text.append(buffer, got.Value());
        if (static_cast<std::int64_t>(text.size()) > maxSize)
            return TError{0, tooLarge};
    }
}

} // namespace

TFolderImport::TFolderImport(const std::string& folder, std::int64_t maxReportSize,
                             TMessageHandler tell)
    : Files(ReportFiles(folder)), MaxReportSize(maxReportSize), Tell(std::move(tell)) {}

void TFolderImport::ImportNext() {
    Trace("FI.TFI.ImportNext");
    if (Done())
        return;
    // The index moves on before the file is read, so a file that fails is not tried again and a
    // loop on Done comes to its end.
    const std::string path = Files[NextFile++].string();
    const Result<std::string> text = ReadReport(path, MaxReportSize);
    if (!text) {
        Tell("Not imported: " + text.Error().Text);
        return;
    }
    // A null record adds no name, and this method tells no message for it.
    if (const TInventoryData* record = ProcessInventoryStr(text.Value())) {
        if (!Names.empty())
            Names += ", ";
        Names += record->Inventory->HostName;
    }
}

std::string ImportFolder(const std::string& folder) {
    TFolderImport import(
        folder, InventoryOptions().Config.MaxReportSize,
        [](const std::string& message) { UserInteraction().ShowErrorBox(message); });
    while (!import.Done())
        import.ImportNext();
    return import.HostNames();
}

// The names are also empty when files were there but none gave a record, so that case gets the
// same message as a folder without reports.
std::string ImportResultMessage(const std::string& hostNames) {
    if (hostNames.empty())
        return MessageText("InvIniFilesNotFound");
    return FormatText(MessageText("InvImportComplete"), {hostNames});
}

} // namespace quillery
