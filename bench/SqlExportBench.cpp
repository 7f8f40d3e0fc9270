// The SQL script export over many computers, as "&SQL File..." and /export:sql run it: 2,000
// realistic computers (80 devices, 300 programs, a history group, a property value and a user
// each) by default, the delivered creation script. Prints the time of each run, how far the
// process's peak resident size grew while writing, and the size of the script.
//
// Usage: SqlExportBench [computers] [programs] [runs]
#include "admin/core/SqlFileExport.h"
#include "bench/RealisticInventory.h"
#include "database/records/InventoryDatas.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace quillery;

namespace {

// On Linux ru_maxrss is in kilobytes and is a high-water mark that never falls. The difference of
// two readings is therefore only what went beyond every earlier peak, so a later run that needs no
// more memory than the first shows a growth of 0.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// RealisticInventory takes the programs as a difference from 300: the default 300 passes 0, 500
// passes 200 and 100 passes -200. The cast comes before the subtraction, since std::size_t would
// wrap below 300.
std::unique_ptr<TInventoryData> Record(std::size_t number, std::size_t programs) {
    auto record = std::make_unique<TInventoryData>();
    *record->Inventory = RealisticInventory("WS-" + std::to_string(100000 + number),
                                            static_cast<int>(programs) - 300);
    // Spreads the records over 300 values, 45000.5 to 45299.5; number 301 gets 45001.5 again. The
    // history group's fixed 45000.25 lies before all of them.
    record->UpdateTime = 45000.5 + static_cast<double>(number % 300);
    auto group = std::make_unique<TInvEvents>();
    group->Time = 45000.25;
    group->AddNew(InvEventChanged, InvSourceIP, "10.0.12.16", "10.0.12.17", "");
    group->AddNew(InvEventAdded, InvSourceSoftware, "", "Application 7", "");
    group->AddNew(InvEventRemoved, InvSourceHardware, "Device model 3", "", "Monitor");
    record->History.Add(std::move(group));
    auto value = std::make_unique<TICPValue>();
    value->EditorID = 1;
    // The line break inside the value makes the export handle text of more than one line.
    value->Value = "Room 4." + std::to_string(number % 50) + "\r\nsecond floor";
    record->ComputerValues.Add(std::move(value));
    auto user = std::make_unique<TICPValues>();
    user->Name = "Clerk Three";
    record->UserValues.Add(std::move(user));
    return record;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t computers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    const std::size_t programs = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 300;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    const fs::path home = fs::temp_directory_path() / "quillery-sql-bench";
    // Leftovers of an earlier run must go first, because copy_file without options fails when the
    // target exists.
    fs::remove_all(home);
    fs::create_directories(home / "Templates");
    fs::copy_file(fs::path(QUILLERY_SOURCE_DIR) / "Templates" / "SQL.sql",
                  home / "Templates" / "SQL.sql");
    setenv("QUILLERY_HOME", home.c_str(), 1);
    // The export gets only a path, so the records go into the shared store. Filling it before the
    // first reading keeps their memory out of the growth.
    for (std::size_t c = 0; c < computers; ++c)
        InventoryDatas().Add(Record(c, programs));

    const std::string script = (home / "Export.sql").string();
    int status = 0;
    for (int run = 0; run < runs && status == 0; ++run) {
        const long before = PeakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        if (!ExportSqlScriptFile(script))
            status = 1;
        const auto end = std::chrono::steady_clock::now();
        const long after = PeakKilobytes();
        std::printf("%zu computers x %zu programs: %.3f s, script %.1f MiB, peak grew by %.1f MiB "
                    "(peak %.1f MiB)\n",
                    computers, programs, std::chrono::duration<double>(end - start).count(),
                    static_cast<double>(fs::file_size(script)) / 1048576.0,
                    static_cast<double>(after - before) / 1024.0,
                    static_cast<double>(after) / 1024.0);
    }
    // A failed export ends the loop through status instead of returning, so this cleanup still
    // runs.
    InventoryDatas().Clear();
    fs::remove_all(home);
    return status;
}
