#include "engine/MachineSelection.h"

#include "engine/platform/simulated/MachineFolder.h"
#ifdef _WIN32
#include "engine/platform/win32/Win32Machine.h"
#else
#include "engine/platform/linux/LinuxMachine.h"
#endif

#include <cstdlib>

namespace quillery {

namespace {

#ifdef _WIN32
using THostMachine = TWin32Machine;
#else
using THostMachine = TLinuxMachine;
#endif

} // namespace

std::unique_ptr<Machine> CreateMachine(std::string& error) {
    if (const char* folder = std::getenv("QUILLERY_MACHINE"); folder && *folder) {
        auto machine = LoadMachineFolder(folder, error);
        if (!machine)
            error = "Unable to load the machine folder " + std::string(folder) + ": " + error;
        return machine;
    }
    return std::make_unique<THostMachine>();
}

} // namespace quillery
