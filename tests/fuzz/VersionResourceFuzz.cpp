// The version resource reader on any bytes: as a program file whose product details the
// software list reads, and as a version block itself.
#include "FuzzSupport.h"

#include "engine/platform/VersionResource.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "engine/software/VersionInfo.h"

#include <string>

using namespace quillery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    static TSimulatedMachine machine;
    const std::string program = "C:\\Program Files\\Fuzz\\Program.exe";
    machine.AddFile(program, std::string(bytes));
    TFileVersionInfo info;
    ReadVersionInfo(machine, program, info);
    for (const char* subBlock :
         {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904E4\\ProductName"})
        QueryVersionValue(bytes, subBlock);
    return 0;
}
