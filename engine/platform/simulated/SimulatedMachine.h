// A machine whose every answer is data: built by tests, or loaded from a machine folder.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/platform/RegistryTree.h"
#include "engine/platform/simulated/SimulatedResolver.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

class TSimulatedMachine : public Machine {
public:
    TSimulatedMachine();

    // Answers, set freely before the machine is asked.
    TRegistryTree RegistryData;
    bool SocketLayerStarts = true;
    // Each call takes the first answer; the last one stays for every later call.
    std::deque<TNamedResult> UserNames;
    TNamedResult Computer;
    std::map<std::uint32_t, std::string> ErrorMessages;
    std::uint64_t MemoryBytes = 0;
    std::shared_ptr<TSimulatedResolver> Names;

    // A file of the machine under its Windows path ("C:\Inventory.txt"); case is ignored.
    void AddFile(const std::string& path, std::string content);
    // What the machine was asked to sleep, in order.
    std::vector<std::uint32_t> Sleeps;

    const Registry& GetRegistry() const override { return RegistryData; }
    bool StartSocketLayer(int major, int minor) override;
    TNamedResult UserName() override;
    TNamedResult ComputerName() override { return Computer; }
    std::string SystemErrorMessage(std::uint32_t code) override;
    std::uint64_t PhysicalMemory() override { return MemoryBytes; }
    std::shared_ptr<HostResolver> Resolver() override { return Names; }
    bool FileExists(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) override;
    void Sleep(std::uint32_t milliseconds) override { Sleeps.push_back(milliseconds); }

private:
    std::map<std::string, std::string> Files;
};

} // namespace quillery
