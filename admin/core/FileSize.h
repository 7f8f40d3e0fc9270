// The size of a file the administrator's program is about to read or show.
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

// The size in bytes; -1 when the path names nothing or a folder.
std::int64_t FileSizeOf(const std::string& path);

} // namespace quillery
