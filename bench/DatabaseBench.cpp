// Throughput of report processing against the cost of writing the data file durably, the
// sectioned-text store alone (parse, reads, render), and the time and memory of loading a large
// inventory folder.
#include "bench/RealisticInventory.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "database/records/RecordSaveGroup.h"
#include "database/records/ReportParser.h"
#include "database/records/ReportProcessing.h"
#include "database/store/MyIniFile.h"
#include "engine/files/MyFile.h"
#include "util/StringUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using namespace quillery;

namespace {

// Times the way of a report through the database code in pieces: parsing its text, reading it into
// an inventory, processing it against the records in memory and writing the data file. The
// benchmarks that use files make a TBenchFolder first, because it points QUILLERY_HOME at a
// temporary folder before any report is processed. Where many report or file texts are needed, one
// model text is made and its host name replaced. Set-up runs before the timed loops or with the
// clock paused.
std::string RealisticReport(const std::string& host) {
    return RealisticInventory(host).RenderReport();
}

struct TBenchFolder {
    TBenchFolder() {
        // The class table is shared by the whole process and a folder is made for each benchmark
        // run, so the classes are registered just once.
        if (DeviceClassTable().Count() == 0)
            RegisterAgentDeviceClasses(DeviceClassTable());
        Root = fs::temp_directory_path() / "quillery-bench";
        // Data files left by a run that ended early would otherwise be loaded as records. The path
        // is fixed, so two runs at the same time would remove each other's files.
        fs::remove_all(Root);
        fs::create_directories(Root / "Inventory");
        setenv("QUILLERY_HOME", Root.c_str(), 1);
    }
    ~TBenchFolder() { fs::remove_all(Root); }
    fs::path Root;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ProcessKnownComputer(benchmark::State& state) {
    TBenchFolder folder;
    const std::string report = RealisticReport("WS-017");
    TInventoryDatas datas;
    // The first processing is not timed: it puts the computer into the list and writes its data
    // file, so each timed pass meets a known computer sending the same report.
    ProcessInventoryStr(report, datas);
    for (auto _ : state)
        benchmark::DoNotOptimize(ProcessInventoryStr(report, datas));
    state.counters["report_bytes"] = static_cast<double>(report.size());
    // Has to be read before the function returns, as the folder's destructor removes the file.
    state.counters["data_file_bytes"] =
        static_cast<double>(fs::file_size(folder.Root / "Inventory" / "WS-017.ini"));
    state.counters["reports_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ProcessKnownComputer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The processing of one report, its data file taken but not written (as in a group), with that
// many records in memory: for a computer the list holds, and for one it does not.
void ProcessAmongRecords(benchmark::State& state, bool known) {
    TBenchFolder folder;
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    TInventoryDatas datas;
    for (std::size_t i = 0; i < count; ++i) {
        char host[32];
        std::snprintf(host, sizeof host, "WS-%05zu", i);
        auto record = std::make_unique<TInventoryData>();
        // The records go into the list directly, without report text or data files, so only the
        // list's size differs between the arguments.
        record->AssignInventory(std::make_unique<TInventory>(RealisticInventory(host)));
        datas.Add(std::move(record));
    }
    const std::string model = RealisticReport("WS-HOST");
    std::size_t next = 0;
    for (auto _ : state) {
        // Making the report text for this host is kept out of the measured time.
        state.PauseTiming();
        char host[32];
        // Known hosts go round the list: with 1000 records, pass 1000 takes WS-00000 again. For
        // new hosts the number keeps rising and the prefix differs from every record made above,
        // so no name comes twice.
        std::snprintf(host, sizeof host, known ? "WS-%05zu" : "NEW-%07zu",
                      known ? next % count : next);
        ++next;
        std::string report = model;
        // The host name put in never contains WS-HOST, so the search goes on past it and ends.
        for (std::size_t at = report.find("WS-HOST"); at != std::string::npos;
             at = report.find("WS-HOST", at + 1))
            report.replace(at, 7, host);
        // A new group for each report. It is destroyed at the end of the loop body, when the clock
        // runs again, so its destruction is part of the measured time.
        TRecordSaveGroup group;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ProcessInventoryStr(report, datas, DeviceClassTable(), &group));
    }
    state.counters["records"] = static_cast<double>(count);
    state.counters["reports_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void ProcessKnownAmongRecords(benchmark::State& state) {
    ProcessAmongRecords(state, true);
}
void ProcessNewAmongRecords(benchmark::State& state) {
    ProcessAmongRecords(state, false);
}
BENCHMARK(ProcessKnownAmongRecords)
    ->Arg(1000)
    ->Arg(30000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(ProcessNewAmongRecords)
    ->Arg(1000)
    ->Arg(30000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The floor: the same data-file bytes written with the same durability.
void WriteDataFileDurably(benchmark::State& state) {
    TBenchFolder folder;
    TInventoryDatas datas;
    // One processed report leaves a real data file, whose bytes are then written over the same
    // path in every pass.
    ProcessInventoryStr(RealisticReport("WS-017"), datas);
    const fs::path path = folder.Root / "Inventory" / "WS-017.ini";
    const std::string bytes = ReadAll(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveFileSafely(path.string(), bytes));
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WriteDataFileDurably)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The store's parse of one report, without the reads.
void ParseReportText(benchmark::State& state) {
    const std::string report = RealisticReport("WS-017");
    for (auto _ : state) {
        TMyIniFile store;
        store.SetText(report);
        benchmark::DoNotOptimize(store.SelectSection("General"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(ParseReportText)->Unit(benchmark::kMicrosecond);

// A report parsed and read into an inventory, as the receiving service takes each one.
void ReadReportIntoInventory(benchmark::State& state) {
    const std::string report = RealisticReport("WS-017");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetInventoryFromStr(report));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(ReadReportIntoInventory)->Unit(benchmark::kMicrosecond);

void RenderStoreText(benchmark::State& state) {
    TMyIniFile store;
    // The text is parsed once, before the loop, so the loop times only the rendering.
    store.SetText(RealisticReport("WS-017"));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = store.GetText();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(RenderStoreText)->Unit(benchmark::kMicrosecond);

void LoadTenThousandRecords(benchmark::State& state) {
    TBenchFolder folder;
    TInventoryDatas seed;
    ProcessInventoryStr(RealisticReport("WS-00000"), seed);
    // The data file that processing wrote, not the report, is the model, so the copies have the
    // layout that loading expects.
    const std::string model = ReadAll(folder.Root / "Inventory" / "WS-00000.ini");
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    std::uintmax_t fileBytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char host[32];
        std::snprintf(host, sizeof host, "WS-%05zu", i);
        std::string text = model;
        // For i = 0 the replacement is the same text, so the search must go on from at + 1 or it
        // would find the same place forever. Up to 99,999 the new name also has 8 characters,
        // which keeps the files equal in size.
        for (std::size_t at = text.find("WS-00000"); at != std::string::npos;
             at = text.find("WS-00000", at + 1))
            text.replace(at, 8, host);
        // The stream is a temporary, closed at the end of the statement, so each file is complete
        // before the loading starts.
        std::ofstream(folder.Root / "Inventory" / (std::string(host) + ".ini"), std::ios::binary)
            << text;
        fileBytes += text.size();
    }
    double heapPerRecord = 0;
    for (auto _ : state) {
        TInventoryDatas datas;
        // uordblks is the number of bytes malloc has handed out. The difference across the load is
        // what the list still holds afterwards, not the peak while loading; the counters below
        // show the last iteration's value.
        const std::size_t before = mallinfo2().uordblks;
        LoadInventoryDatas(datas);
        const std::size_t after = mallinfo2().uordblks;
        heapPerRecord = static_cast<double>(after - before) / static_cast<double>(datas.Count());
        // A load that missed files would look faster than it is, so it is reported as an error
        // instead of a time.
        if (datas.Count() != count)
            state.SkipWithError("not every record loaded");
    }
    const double filePerRecord = static_cast<double>(fileBytes) / static_cast<double>(count);
    state.counters["records"] = static_cast<double>(count);
    state.counters["file_bytes_per_record"] = filePerRecord;
    state.counters["heap_bytes_per_record"] = heapPerRecord;
    state.counters["heap_to_file_ratio"] = heapPerRecord / filePerRecord;
}
BENCHMARK(LoadTenThousandRecords)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Sorting and searching names ignoring case, as the stores and lists do: argument 0 sorts ASCII
// host names, 1 names with accented Latin and Cyrillic letters.
void SortNamesIgnoringCase(benchmark::State& state) {
    const char* const stems[2][4] = {
        {"WS-", "ws-", "Office-PC-", "SERVER-"},
        {"B\xC3\xBCro-", "B\xC3\x9CRO-", "\xD0\x9E\xD1\x84\xD0\xB8\xD1\x81-", "\xC3\x89tage-"}};
    std::vector<std::string> names;
    // 7919 shares no factor with 10000, so the numbers 0 to 9999 each come once, in scattered
    // order: i = 1 gives 7919 and i = 2 gives 5838. With the number different in each name, no two
    // names are equal even when case is ignored.
    for (int i = 0; i < 10000; ++i)
        names.push_back(stems[state.range(0)][i % 4] + std::to_string((i * 7919) % 10000));
    const auto less = [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    };
    std::size_t found = 0;
    for (auto _ : state) {
        // Sorting a copy gives every pass the same unsorted input; the copying is timed too.
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end(), less);
        for (const std::string& name : names) {
            // The search must use the same comparison as the sort, or lower_bound could miss names
            // that are there.
            const auto at = std::lower_bound(sorted.begin(), sorted.end(), name, less);
            found += at != sorted.end() && SameText(*at, name);
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(SortNamesIgnoringCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
