/*
 * Asks for the status before the size, through calls that return errors and do not throw, so
 * folders, absent paths and failures all give -1.
 */
#include "admin/core/FileSize.h"

#include <filesystem>

namespace quillery {

std::int64_t FileSizeOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return -1;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

} // namespace quillery
