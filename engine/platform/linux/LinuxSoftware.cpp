// This host's installed packages as uninstall entries; Linux has no Start menu or desktop
// special folders and no version resources.
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"

namespace quillery {

void AddSoftwareKeys(TRegistryTree&) {}

std::string TLinuxMachine::WindowsFolder() {
    return "";
}
std::optional<std::string> TLinuxMachine::SpecialFolderPath(int) {
    return std::nullopt;
}
std::vector<TFolderEntry> TLinuxMachine::ListFolder(const std::string&, const std::string&) {
    return {};
}
std::optional<std::string> TLinuxMachine::QueryFileVersionValue(const std::string&,
                                                                const std::string&) {
    return std::nullopt;
}

} // namespace quillery
