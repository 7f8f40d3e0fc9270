// This host's installed packages as the registry's uninstall entries.
#pragma once

#include "engine/platform/RegistryTree.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// One installed package of the package database.
struct TInstalledPackage {
    std::string Name;
    std::string Architecture;
    std::string Version;
    std::string Maintainer;
    std::string Homepage;
};

// The packages of a dpkg status text whose status is "install ok installed", in file order.
std::vector<TInstalledPackage> ParseDpkgStatus(std::string_view status);

// One uninstall key per installed package of the dpkg status file, marked as installer-managed;
// nothing when the file cannot be read.
void AddDpkgPackages(TRegistryTree& registry, const std::string& statusFile);

} // namespace quillery
