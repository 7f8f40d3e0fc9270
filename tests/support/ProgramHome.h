// A program folder for tests: a scratch folder that stands in for the program's own folder
// (QUILLERY_HOME) while the object lives, with the configuration "Inventory.ini" and the
// records' "Inventory" folder at hand.
#pragma once

#include "support/Environment.h"
#include "support/Scratch.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quillery::test_support {

class TProgramHome {
public:
    // Makes the named folders in it, such as "Inventory" or "Languages".
    explicit TProgramHome(std::initializer_list<std::string_view> folders = {});

    const std::filesystem::path& Path() const { return Scratch.Path(); }
    std::filesystem::path Inventory() const { return Path() / "Inventory"; }
    std::filesystem::path ConfigPath() const { return Path() / "Inventory.ini"; }
    // The data file of a computer in the "Inventory" folder.
    std::filesystem::path DataFile(const std::string& hostName) const;

    void WriteConfig(std::string_view text) const;
    std::string ReadConfig() const;
    // Writes a file of the "Inventory" folder (making it); its full path.
    std::filesystem::path WriteData(const std::string& fileName, std::string_view text) const;

private:
    TScratchFolder Scratch;
    TScopedVariable Home;
};

} // namespace quillery::test_support
