// This host's version answers, optional functions and account details.
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"

namespace quillery {

void AddIdentityKeys(TRegistryTree&) {}

TVersionInfo TLinuxMachine::GetVersion() {
    return {};
}
TVersionInfoEx TLinuxMachine::GetVersionEx() {
    return {};
}
std::optional<TFileVersion> TLinuxMachine::FileVersion(const std::string&) {
    return std::nullopt;
}
bool TLinuxMachine::LibraryAvailable(const std::string&) {
    return true;
}
bool TLinuxMachine::FunctionAvailable(const std::string&, const std::string&) {
    return true;
}
TAccountInfo TLinuxMachine::NetUserGetInfo(const std::string&) {
    return {2221, ""};
}

} // namespace quillery
