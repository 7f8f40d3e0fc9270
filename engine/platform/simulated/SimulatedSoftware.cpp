// The simulated machine's special folders, folder listings and version resources.
#include "engine/platform/simulated/SimulatedMachine.h"

namespace quillery {

std::optional<std::string> TSimulatedMachine::SpecialFolderPath(int folderId) {
    const auto found = SpecialFolders.find(folderId);
    if (found == SpecialFolders.end())
        return std::nullopt;
    return found->second;
}

std::vector<TFolderEntry> TSimulatedMachine::ListFolder(const std::string&, const std::string&) {
    return {};
}

std::optional<std::string> TSimulatedMachine::QueryFileVersionValue(const std::string&,
                                                                    const std::string&) {
    return std::nullopt;
}

} // namespace quillery
