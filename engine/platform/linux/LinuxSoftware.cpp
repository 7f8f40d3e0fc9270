// This host's installed packages as uninstall entries; Linux has no Start menu or desktop
// special folders. Version resources are read from a program's bytes where one is asked for.
#include "engine/platform/linux/LinuxSoftware.h"

#include "engine/platform/VersionResource.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"
#include "util/StringUtils.h"

#include <fstream>
#include <sstream>

namespace quillery {

namespace {

constexpr TRegRoot LocalMachine = TRegRoot::LocalMachine;
const char* const UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const DpkgStatusFile = "/var/lib/dpkg/status";

// Keeps the fields of one paragraph that an uninstall entry needs; field names ignore case.
class TParagraph {
public:
    void Field(std::string_view name, std::string_view value) {
        const std::string field = FoldAscii(name);
        if (field == "package")
            Package.Name = value;
        else if (field == "status")
            Status = value;
        else if (field == "architecture")
            Package.Architecture = value;
        else if (field == "version")
            Package.Version = value;
        else if (field == "maintainer")
            Package.Maintainer = value;
        else if (field == "homepage")
            Package.Homepage = value;
    }

    // Hands the package over when it is installed and starts the next paragraph.
    void End(std::vector<TInstalledPackage>& packages) {
        if (!Package.Name.empty() && Status == "install ok installed")
            packages.push_back(std::move(Package));
        Package = {};
        Status.clear();
    }

private:
    TInstalledPackage Package;
    std::string Status;
};

} // namespace

std::vector<TInstalledPackage> ParseDpkgStatus(std::string_view status) {
    std::vector<TInstalledPackage> packages;
    TParagraph paragraph;
    while (!status.empty()) {
        const std::size_t end = status.find('\n');
        std::string_view line = status.substr(0, end);
        status.remove_prefix(end == std::string_view::npos ? status.size() : end + 1);
        if (TrimOf(line, BlanksTabsAndReturns).empty()) {
            paragraph.End(packages);
            continue;
        }
        // Continuation lines (multi-line values such as the description) are not needed.
        if (line.front() == ' ' || line.front() == '\t')
            continue;
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            paragraph.Field(line.substr(0, colon),
                            TrimRightOf(TrimLeftOf(line.substr(colon + 1), BlanksAndTabs),
                                        BlanksTabsAndReturns));
    }
    paragraph.End(packages);
    return packages;
}

void AddDpkgPackages(TRegistryTree& registry, const std::string& statusFile) {
    std::ifstream in(statusFile, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    for (const TInstalledPackage& package : ParseDpkgStatus(text.str())) {
        // A package installed for a second architecture gets a key of its own.
        std::string key = std::string(UninstallKey) + "\\" + package.Name;
        if (registry.KeyExists(LocalMachine, key))
            key += ":" + package.Architecture;
        // The architecture ends the name, so one package's name is never the beginning of
        // another's ("cpp" and "cppcheck") and the prefix rule keeps both.
        const std::string name = package.Architecture.empty()
                                     ? package.Name
                                     : package.Name + " (" + package.Architecture + ")";
        registry.SetString(LocalMachine, key, "DisplayName", name);
        registry.SetString(LocalMachine, key, "DisplayVersion", package.Version);
        if (!package.Maintainer.empty())
            registry.SetString(LocalMachine, key, "Publisher", package.Maintainer);
        if (!package.Homepage.empty())
            registry.SetString(LocalMachine, key, "URLInfoAbout", package.Homepage);
        registry.SetDWord(LocalMachine, key, "WindowsInstaller", 1);
    }
}

void AddSoftwareKeys(TRegistryTree& registry) {
    AddDpkgPackages(registry, DpkgStatusFile);
}

std::string TLinuxMachine::WindowsFolder() {
    return "";
}

std::optional<std::string> TLinuxMachine::SpecialFolderPath(int) {
    return std::nullopt;
}

std::vector<TFolderEntry> TLinuxMachine::ListFolder(const std::string&, const std::string&) {
    return {};
}

std::optional<std::string> TLinuxMachine::QueryFileVersionValue(const std::string& file,
                                                                const std::string& subBlock) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes)
        return std::nullopt;
    return ReadVersionValue(*bytes, subBlock);
}

} // namespace quillery
