// The software step on machines with 1,000 to 20,000 installed programs, alone and within the
// whole collection: its time must grow with the number of programs, not with its square.
#include "engine/CollectInventory.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "engine/software/SoftwareDiscovery.h"

#include <benchmark/benchmark.h>

using namespace quillery;

namespace {

// Fills the registry of a simulated machine with uninstall entries and times the discovery of
// software over it, first DiscoverSoftware alone and then CollectInventoryInto with the agent's
// device classes registered. The benchmark's argument is the number of entries, and the machine is
// built before the timed loop, so the filling does not count. Each iteration collects into a fresh
// result, so no pass finds the programs of the one before.
const char* const Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Programs and their updates, as a large workstation lists them.
void AddPrograms(TSimulatedMachine& machine, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string key = Uninstall + std::to_string(i);
        // Every fifth entry is named as an update of the entry before it: i = 3 gives "Product 3"
        // and i = 4 gives "Product 3 Update". The key is made from i itself, so both stay separate
        // entries.
        const std::string name = i % 5 == 4 ? "Product " + std::to_string(i - 1) + " Update"
                                            : "Product " + std::to_string(i);
        machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "DisplayName", name);
        machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "DisplayVersion", "1.0");
        machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "Publisher", "Vendor");
        machine.RegistryData.SetDWord(TRegRoot::LocalMachine, key, "WindowsInstaller", 1);
    }
}

void SoftwareStep(benchmark::State& state) {
    TSimulatedMachine machine;
    AddPrograms(machine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<TSoftware> software;
        DiscoverSoftware(machine, software, true, false, false);
        benchmark::DoNotOptimize(software.data());
    }
}
BENCHMARK(SoftwareStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void WholeCollection(benchmark::State& state) {
    TSimulatedMachine machine;
    AddPrograms(machine, static_cast<int>(state.range(0)));
    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    const TCollectSettings settings;
    for (auto _ : state) {
        TInventory inventory;
        CollectInventoryInto(inventory, settings, classes, machine, [](const std::string&) {});
        benchmark::DoNotOptimize(inventory.Software.data());
    }
}
BENCHMARK(WholeCollection)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
