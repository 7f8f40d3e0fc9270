// Importing the report files an agent left in a folder, as the Import command does once the
// folder is chosen.
#pragma once

#include <string>

namespace quillery {

// Processes every "*.ini" file of the folder (sub-folders left out, in name order) as a
// received report. The host names of the reports taken, ", " between them; empty when there
// was none.
std::string ImportFolder(const std::string& folder);
// The message that ends an import: `InvImportComplete` with the names, or
// `InvIniFilesNotFound` when there are none.
std::string ImportResultMessage(const std::string& hostNames);

} // namespace quillery
