// Files that only their owner may read or write (key material, the configuration), replaced
// whole so that a crash never leaves a truncated file behind.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Writes the text beside the file with owner-only permissions and moves it over the file; on
// failure the old file stays whole and the result is false.
bool SaveOwnerOnlyFile(const std::string& path, std::string_view text);
// True when the file exists and neither its group nor anyone else may access it.
bool IsOwnerOnlyFile(const std::string& path);

} // namespace quillery
