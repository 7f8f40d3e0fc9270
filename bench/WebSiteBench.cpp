// The full web site over many computers, as "&Web Site..." writes it: 2,000 realistic
// computers with 300 programs each by default, in five departments, into a fresh folder.
// Prints the time of each run, how far the process's peak resident size grew and the bytes
// written.
//
// Usage: WebSiteBench [computers] [runs]
#include "RealisticInventory.h"
#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "reports/web/WebSiteExport.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        bytes += entry.file_size();
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t computers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    // The delivered templates of the source tree.
    setenv("QUILLERY_HOME", QUILLERY_SOURCE_DIR, 1);

    for (int d = 0; d < 5; ++d) {
        auto department = std::make_unique<quillery::TDepartment>();
        department->Name = "Department " + std::to_string(d);
        quillery::Departments().Add(std::move(department));
    }
    for (std::size_t c = 0; c < computers; ++c) {
        const std::string host = "ws-" + std::to_string(100000 + (c * 7919) % computers);
        auto record = std::make_unique<quillery::TInventoryData>();
        record->AssignInventory(
            std::make_unique<quillery::TInventory>(quillery::RealisticInventory(host)));
        quillery::InventoryDatas().Add(std::move(record));
        // Every department lists a share of the computers; a sixth of them are in none.
        if (c % 6 != 5)
            quillery::Departments().Get(c % 6).Hosts.Add(host);
    }

    const fs::path folder = fs::temp_directory_path() / "quillery-web-bench";
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const long before = PeakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        const quillery::Result<void> written =
            quillery::WriteWebSite(folder.string(), true, nullptr);
        const auto end = std::chrono::steady_clock::now();
        const long after = PeakKilobytes();
        if (!written) {
            std::fprintf(stderr, "%s\n", written.Error().Text.c_str());
            return 1;
        }
        std::printf("%zu computers: %.3f s, %.1f MiB written, peak grew by %.1f MiB (peak %.1f "
                    "MiB)\n",
                    computers, std::chrono::duration<double>(end - start).count(),
                    static_cast<double>(FolderBytes(folder)) / 1048576.0,
                    static_cast<double>(after - before) / 1024.0,
                    static_cast<double>(after) / 1024.0);
    }
    fs::remove_all(folder);
    return 0;
}
