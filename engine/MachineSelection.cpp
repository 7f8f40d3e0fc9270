/*
 * Picks the machine from the environment: an unset or empty QUILLERY_MACHINE selects the host,
 * while a folder that fails to load gives null and does not fall back to the host.
 */
#include "engine/MachineSelection.h"

#include "engine/platform/HostMachine.h"
#include "engine/platform/simulated/MachineFolder.h"

#include <cstdlib>

namespace quillery {

std::unique_ptr<Machine> CreateMachine(std::string& error) {
    if (const char* folder = std::getenv("QUILLERY_MACHINE"); folder && *folder) {
        auto machine = LoadMachineFolder(folder, error);
        if (!machine)
            error = "Unable to load the machine folder " + std::string(folder) + ": " + error;
        return machine;
    }
    return NewHostMachine();
}

} // namespace quillery
