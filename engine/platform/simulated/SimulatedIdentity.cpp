// The simulated machine's version queries, version resources, optional libraries and accounts.
#include "engine/platform/simulated/SimulatedMachine.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {
constexpr std::uint32_t UserNotFound = 2221;
}

void TSimulatedMachine::AddLibrary(const std::string& library,
                                   const std::vector<std::string>& functions) {
    // The entry is created even when the function list is empty, so such a library is available
    // but offers nothing. A second call for the same library adds to its functions instead of
    // replacing them.
    auto& offered = Libraries[FoldAscii(library)];
    for (const std::string& function : functions)
        offered.insert(FoldAscii(function));
}

std::optional<TFileVersion> TSimulatedMachine::FileVersion(const std::string& path) {
    // Only the asked path is folded here, so keys put straight into FileVersions must already be
    // in folded form to be found. The same holds for Accounts.
    const auto found = FileVersions.find(FoldAscii(path));
    if (found == FileVersions.end())
        return std::nullopt;
    return found->second;
}

bool TSimulatedMachine::LibraryAvailable(const std::string& library) {
    return Libraries.count(FoldAscii(library)) != 0;
}

bool TSimulatedMachine::FunctionAvailable(const std::string& library, const std::string& function) {
    const auto found = Libraries.find(FoldAscii(library));
    // An unknown library simply offers no function, and find keeps the question from adding it.
    return found != Libraries.end() && found->second.count(FoldAscii(function)) != 0;
}

TAccountInfo TSimulatedMachine::NetUserGetInfo(const std::string& loginName) {
    const auto found = Accounts.find(FoldAscii(loginName));
    if (found == Accounts.end())
        return {UserNotFound, ""};
    return found->second;
}

} // namespace quillery
