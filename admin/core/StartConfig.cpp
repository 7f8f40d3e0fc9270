/*
 * Answers both questions from the file alone: where no regular file is found, it is a first run
 * and copies are not limited.
 */
#include "admin/core/StartConfig.h"

#include "database/store/MyIniFile.h"

#include <filesystem>
#include <system_error>

namespace quillery {

bool IsFirstRunSize(std::optional<std::uintmax_t> configSize) {
    // 39 bytes are a first run, 40 are not.
    return !configSize || *configSize < FirstRunConfigSize;
}

bool IsFirstRun(const std::string& configPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(configPath, error))
        return true;
    const std::uintmax_t size = std::filesystem::file_size(configPath, error);
    // On failure file_size returns the largest value, which would pass as a big file.
    return IsFirstRunSize(error ? std::nullopt : std::optional<std::uintmax_t>(size));
}

bool AllowsOnlyOneCopy(const std::string& configPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(configPath, error))
        return false;
    TMyIniFile store(configPath);
    store.Load();
    return store.SelectSection("System") && store.ReadBool("AllowOnlyOneCopy", false);
}

} // namespace quillery
