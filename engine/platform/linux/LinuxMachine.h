// This host answered through the machine interface.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/platform/RegistryTree.h"

namespace quillery {

class TLinuxMachine : public Machine {
public:
    TLinuxMachine();

    // The reference points at the machine's own tree, so it is valid only as long as this object
    // lives.
    const Registry& GetRegistry() const override { return RegistryView; }
    bool StartSocketLayer(int major, int minor) override;
    TNamedResult UserName() override;
    TNamedResult ComputerName() override;
    std::string SystemErrorMessage(std::uint32_t code) override;
    std::uint64_t PhysicalMemory() override;
    // Hands out shared ownership, so a caller that keeps the pointer can go on using the resolver
    // even after the machine itself is destroyed.
    std::shared_ptr<HostResolver> Resolver() override { return Names; }
    bool FileExists(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    TRegistryTree RegistryView;
    std::shared_ptr<HostResolver> Names;
};

} // namespace quillery
