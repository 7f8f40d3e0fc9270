// This host's version answers, optional functions and account details.
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"

#include <fstream>
#include <map>
#include <pwd.h>
#include <string>
#include <vector>

namespace quillery {

namespace {

constexpr std::uint32_t UserNotFound = 2221;

// One value of an os-release line: quotes removed, backslash escapes resolved.
std::string OsReleaseValue(const std::string& raw) {
    std::string value;
    char quote = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (c == quote) {
            quote = 0;
        } else if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
            value += raw[++i];
        } else {
            value += c;
        }
    }
    return value;
}

std::map<std::string, std::string> ReadOsRelease() {
    std::ifstream in("/etc/os-release");
    if (!in)
        in.open("/usr/lib/os-release");
    std::map<std::string, std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string::npos)
            continue;
        fields[line.substr(0, equals)] = OsReleaseValue(line.substr(equals + 1));
    }
    return fields;
}

std::string ProductName() {
    auto fields = ReadOsRelease();
    if (!fields["PRETTY_NAME"].empty())
        return fields["PRETTY_NAME"];
    const std::string& name = fields["NAME"];
    const std::string& version = fields["VERSION"];
    return name.empty() || version.empty() ? name + version : name + " " + version;
}

} // namespace

void AddIdentityKeys(TRegistryTree& registry) {
    const std::string name = ProductName();
    if (!name.empty())
        registry.SetString(TRegRoot::LocalMachine,
                           "Software\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", name);
}

// The NT family, newer than any version the engine names, so the name comes from
// "ProductName".
TVersionInfo TLinuxMachine::GetVersion() {
    return {true, 2, 10, 0, ""};
}

TVersionInfoEx TLinuxMachine::GetVersionEx() {
    return {};
}

std::optional<TFileVersion> TLinuxMachine::FileVersion(const std::string&) {
    return std::nullopt;
}

// This host answers every optional function itself.
bool TLinuxMachine::LibraryAvailable(const std::string&) {
    return true;
}

bool TLinuxMachine::FunctionAvailable(const std::string&, const std::string&) {
    return true;
}

// The full name is the first comma-separated field of the password database's GECOS entry.
TAccountInfo TLinuxMachine::NetUserGetInfo(const std::string& loginName) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwnam_r(loginName.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr)
        return {UserNotFound, ""};
    const std::string gecos = found->pw_gecos != nullptr ? found->pw_gecos : "";
    return {0, gecos.substr(0, gecos.find(','))};
}

} // namespace quillery
