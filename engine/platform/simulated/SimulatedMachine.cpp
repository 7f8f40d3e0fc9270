/*
 * Sets up the default identity of the simulated machine and answers for its user name, error
 * messages, files and sleeping. Files are kept under case-folded paths, so adding and reading must
 * fold alike. Starting the socket layer sets a flag that LocalHostName checks later.
 */
#include "engine/platform/simulated/SimulatedMachine.h"

#include "util/StringUtils.h"

namespace quillery {

TSimulatedMachine::TSimulatedMachine() : Names(std::make_shared<TSimulatedResolver>()) {
    UserNames.push_back({true, "user", 0});
    Computer = {true, "SIMULATED", 0};
}

bool TSimulatedMachine::StartSocketLayer(int, int) {
    // The flag follows the latest call, so a failed start also undoes an earlier successful one.
    SocketLayerStarted = SocketLayerStarts;
    return SocketLayerStarts;
}

void TSimulatedMachine::Sleep(std::uint32_t milliseconds) {
    Sleeps.push_back(milliseconds);
    // No real time passes: at 500 ticks per millisecond, a sleep of 10 moves the counter by 5000
    // at once.
    Counter += CounterTicksPerMillisecond * milliseconds;
}

TNamedResult TSimulatedMachine::UserName() {
    if (UserNames.empty())
        return {false, "", 1245};
    TNamedResult answer = UserNames.front();
    if (UserNames.size() > 1)
        UserNames.pop_front();
    return answer;
}

std::string TSimulatedMachine::SystemErrorMessage(std::uint32_t code) {
    const auto found = ErrorMessages.find(code);
    return found != ErrorMessages.end() ? found->second : "Unknown error " + std::to_string(code);
}

void TSimulatedMachine::AddFile(const std::string& path, std::string content) {
    // Both maps share the folded key, so adding a path again replaces its content and its shown
    // spelling together.
    FilePaths[FoldAscii(path)] = path;
    Files[FoldAscii(path)] = std::move(content);
}

bool TSimulatedMachine::FileExists(const std::string& path) {
    return Files.count(FoldAscii(path)) != 0;
}

std::optional<std::string> TSimulatedMachine::ReadFile(const std::string& path) {
    const auto found = Files.find(FoldAscii(path));
    if (found == Files.end())
        return std::nullopt;
    return found->second;
}

} // namespace quillery
