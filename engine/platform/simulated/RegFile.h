// Registry export files (".reg") read into a simulated registry, so that a machine can be
// described by what was exported from a real one.
#pragma once

#include "engine/platform/RegistryTree.h"

#include <string>

namespace quillery {

// Applies the keys, values and deletions of an export file, given as its raw bytes: either
// "Windows Registry Editor Version 5.00" (UTF-16LE with byte order mark, or single-byte text)
// or "REGEDIT4". Text is stored as UTF-8. When any line is malformed, returns false, names
// the line in error and leaves the tree as it was.
bool LoadRegFile(const std::string& bytes, TRegistryTree& into, std::string& error);

// The same for a file on disk; also false when the file cannot be read.
bool LoadRegFileFromPath(const std::string& path, TRegistryTree& into, std::string& error);

} // namespace quillery
