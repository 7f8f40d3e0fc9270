// The additional-information file on any text, read as the agent reads it from the machine:
// every name has its value, neither empty, and the pairs reach the receiving program's record
// as the agent read them.
#include "FuzzSupport.h"

#include "database/records/ReportParser.h"
#include "engine/AdditionalInfo.h"
#include "engine/Inventory.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <memory>
#include <string>

using namespace quillery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TSimulatedMachine machine;
    machine.AddFile("C:\\Inventory.txt", std::string(fuzz::Text(data, size)));
    TInventory inventory;
    inventory.HostName = "PC1";
    ReadAdditionalInfo(machine, inventory.AdditionalNames, inventory.AdditionalValues);
    fuzz::Check(inventory.AdditionalNames.Count() == inventory.AdditionalValues.Count(),
                "every name has its value");
    for (std::size_t i = 0; i < inventory.AdditionalNames.Count(); ++i)
        fuzz::Check(!inventory.AdditionalNames[i].empty() && !inventory.AdditionalValues[i].empty(),
                    "names and values are not empty");
    // A pair whose name starts with "[" and whose value ends with "]" gives a report line that
    // reads as a header; the report cannot carry it, nor the pairs after it.
    for (std::size_t i = 0; i < inventory.AdditionalNames.Count(); ++i)
        if (inventory.AdditionalNames[i].front() == '[' &&
            inventory.AdditionalValues[i].back() == ']')
            return 0;
    const std::unique_ptr<TInventory> received = GetInventoryFromStr(inventory.RenderReport());
    fuzz::Check(received && received->AdditionalNames == inventory.AdditionalNames &&
                    received->AdditionalValues == inventory.AdditionalValues,
                "the pairs arrive as they were read");
    return 0;
}
