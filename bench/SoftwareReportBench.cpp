// The software report with owners over many computers, as the report menu makes it: 2,000
// computers with 300 programs each by default, drawn from a pool of names that recur across the
// computers in several letter cases. Prints the time of each run and how far the process's
// peak resident size grew while making the report, beside the size of the report.
//
// Usage: SoftwareReportBench [computers] [programs] [runs]
#include "database/records/InventoryData.h"
#include "reports/html/ListReport.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string ProgramName(std::size_t n) {
    static const char* const Makers[] = {"Acme", "Contoso", "Globex", "Initech", "Umbrella"};
    static const char* const Kinds[] = {"Office Suite",       "Runtime Library", "Driver Package",
                                        "Update for Windows", "Media Player",    "Toolkit"};
    std::string name = std::string(Makers[n % 5]) + " " + Kinds[(n / 5) % 6] + " " +
                       std::to_string(n / 30) + "." + std::to_string(n % 7);
    return name;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t computers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    const std::size_t programs = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 300;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    // The delivered Report.htm of the source tree.
    setenv("QUILLERY_HOME", QUILLERY_SOURCE_DIR, 1);

    const std::size_t pool = 1500;
    std::vector<std::unique_ptr<quillery::TInventoryData>> records;
    quillery::TReportSet set;
    for (std::size_t c = 0; c < computers; ++c) {
        auto record = std::make_unique<quillery::TInventoryData>();
        quillery::TInventory& inventory = *record->Inventory;
        inventory.HostName = "ws-" + std::to_string(100000 + (c * 7919) % computers);
        inventory.WindowsName = c % 2 ? "Debian GNU/Linux 12 (bookworm)" : "Windows 10 Pro";
        for (std::size_t p = 0; p < programs; ++p) {
            std::string name = ProgramName((c * 13 + p * 5) % pool);
            if (c % 3 == 0)
                for (char& ch : name)
                    if (ch >= 'a' && ch <= 'z')
                        ch = static_cast<char>(ch - 'a' + 'A');
            inventory.Software.push_back({name, "1.0", "Maker", ""});
        }
        set.push_back(record.get());
        records.push_back(std::move(record));
    }

    for (int run = 0; run < runs; ++run) {
        const long before = PeakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> report =
            quillery::GenerateSoftwareReport(set, true, false);
        const auto end = std::chrono::steady_clock::now();
        const long after = PeakKilobytes();
        if (!report) {
            std::fprintf(stderr, "no report: Templates/Report.htm not found\n");
            return 1;
        }
        std::printf("%zu computers x %zu programs: %.3f s, report %.1f MiB, peak grew by %.1f "
                    "MiB (peak %.1f MiB)\n",
                    computers, programs, std::chrono::duration<double>(end - start).count(),
                    static_cast<double>(report->size()) / 1048576.0,
                    static_cast<double>(after - before) / 1024.0,
                    static_cast<double>(after) / 1024.0);
    }
    return 0;
}
