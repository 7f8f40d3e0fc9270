// The tab-separated files of the whole inventory, one per kind of data and one per journal in
// the "Journals" folder, for spreadsheets.
#pragma once

#include <functional>
#include <string>

namespace quillery {

// Asked once per run, before the first existing file would be replaced: true replaces them.
using TReplaceFilesQuestion = std::function<bool()>;

// Writes the files into the folder (made when missing). False when a failure stopped it (shown
// through ShowInventoryError) or the question was answered no (nothing shown).
bool ExportTabFiles(const std::string& folder, const TReplaceFilesQuestion& replaceFiles);

} // namespace quillery
