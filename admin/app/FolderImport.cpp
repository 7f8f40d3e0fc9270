/*
 * Turns a folder of report files into processed records: the files are listed and sorted, read
 * whole one by one and handed to the report processing, and the host names of the accepted ones
 * are joined for the closing message. A file that cannot be opened or is not accepted is skipped
 * without stopping the rest.
 */
#include "admin/app/FolderImport.h"

#include "database/records/ReportProcessing.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "util/StringUtils.h"
#include "util/Trace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace quillery {

namespace {

std::vector<fs::path> ReportFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; the list is then
    // simply empty.
    for (fs::directory_iterator entry(fs::path(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_directory(error) && SameText(entry->path().extension().string(), ".ini"))
            files.push_back(entry->path());
    }
    // Directory iteration has no defined order; sorting fixes the order in which reports are
    // processed.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadWhole(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string ImportFolder(const std::string& folder) {
    Trace("FI.IFImportFolder");
    std::string names;
    for (const fs::path& path : ReportFiles(folder)) {
        std::string text;
        if (!ReadWhole(path, text))
            continue;
        if (const TInventoryData* record = ProcessInventoryStr(text)) {
            if (!names.empty())
                names += ", ";
            // Names are not made unique: two accepted reports of PC1 give "PC1, PC1".
            names += record->Inventory->HostName;
        }
    }
    return names;
}

std::string ImportResultMessage(const std::string& hostNames) {
    if (hostNames.empty())
        return MessageText("InvIniFilesNotFound");
    return FormatText(MessageText("InvImportComplete"), {hostNames});
}

} // namespace quillery
