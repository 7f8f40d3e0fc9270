// The report parser on any text: a report it takes must be one it takes again, unchanged, once
// rendered, as the receiving program renders what it took and reads that back later.
#include "FuzzSupport.h"

#include "database/records/ReportParser.h"
#include "engine/files/HostFileName.h"

#include <memory>
#include <string>

using namespace quillery;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::RegisterDeviceClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<TInventory> inventory = GetInventoryFromStr(fuzz::Text(data, size));
    if (!inventory)
        return 0;
    fuzz::Check(IsUsableHostFileName(inventory->HostName), "a report taken names a data file");
    const std::string report = inventory->RenderReport();
    const std::unique_ptr<TInventory> again = GetInventoryFromStr(report);
    fuzz::Check(again != nullptr, "a rendered report is taken again");
    fuzz::Check(again->RenderReport() == report, "a rendered report reads back unchanged");
    return 0;
}
