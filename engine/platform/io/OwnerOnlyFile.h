// Files that only their owner may read or write: key material and the configuration.
#pragma once

#include "engine/platform/io/File.h"

#include <string>

namespace quillery {

// Creates the file afresh for writing, readable and writable by its owner alone. A file already
// at the path is removed first, so that no one holding it open can read what is written.
Result<TFile> CreateOwnerOnlyFile(const std::string& path);
// True when the file exists and neither its group nor anyone else may access it.
bool IsOwnerOnlyFile(const std::string& path);

} // namespace quillery
