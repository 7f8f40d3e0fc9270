// Importing the report files an agent left in a folder, as the Import command does once the
// folder is chosen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillery {

// The import of one folder, a file at a time, so that an event loop can run between the files.
// Only regular files are read, none larger than the limit; whatever else is named "*.ini" (a
// pipe, a device, a folder, a file too large) is skipped with a line to the handler.
class TFolderImport {
public:
    using TMessageHandler = std::function<void(const std::string& message)>;

    // The "*.ini" files of the folder (sub-folders left out), in name order.
    TFolderImport(const std::string& folder, std::int64_t maxReportSize, TMessageHandler tell);

    bool Done() const { return NextFile == Files.size(); }
    // Processes the next file as a received report.
    void ImportNext();
    // The host names of the reports taken so far, ", " between them.
    const std::string& HostNames() const { return Names; }

private:
    std::vector<std::filesystem::path> Files;
    std::size_t NextFile = 0;
    std::int64_t MaxReportSize;
    TMessageHandler Tell;
    std::string Names;
};

// The whole import at once with the configured "MaxReportSize", skipped files told as error
// lines to the user. The host names of the reports taken, ", " between them; empty when there
// was none.
std::string ImportFolder(const std::string& folder);
// The message that ends an import: `InvImportComplete` with the names, or
// `InvIniFilesNotFound` when there are none.
std::string ImportResultMessage(const std::string& hostNames);

} // namespace quillery
