/*
 * Builds a program folder inside a scratch folder and reads and writes the configuration and data
 * files at their places in it.
 */
#include "support/ProgramHome.h"

#include "support/Files.h"

namespace fs = std::filesystem;

namespace quillery::test_support {

// Scratch is declared before Home, so the folder exists when the variable is set and is removed
// only after Home is destroyed.
TProgramHome::TProgramHome(std::initializer_list<std::string_view> folders)
    : Home("QUILLERY_HOME", Scratch.Path().string()) {
    for (const std::string_view folder : folders)
        fs::create_directories(Path() / folder);
}

fs::path TProgramHome::DataFile(const std::string& hostName) const {
    return Inventory() / (hostName + ".ini");
}

void TProgramHome::WriteConfig(std::string_view text) const {
    WriteFile(ConfigPath(), text);
}

std::string TProgramHome::ReadConfig() const {
    return ReadFile(ConfigPath());
}

fs::path TProgramHome::WriteData(const std::string& fileName, std::string_view text) const {
    const fs::path path = Inventory() / fileName;
    WriteFile(path, text);
    return path;
}

} // namespace quillery::test_support
