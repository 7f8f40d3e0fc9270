// The indented text file of the whole inventory, one block per computer, with the captions of
// the language.
#pragma once

#include <string>

namespace quillery {

// Writes the file with the configuration's history filter; a failure has been shown through
// ShowInventoryError, false then.
bool ExportTextFile(const std::string& fileName);

} // namespace quillery
