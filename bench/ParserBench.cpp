// The two large-input parsers: a registry export file that creates many sibling keys and then
// deletes them with "[-...]" lines, and a language file of many keys loaded into the message
// store. Each is timed at several sizes, so the growth with the size shows.
#include "engine/platform/RegistryTree.h"
#include "engine/platform/simulated/RegFile.h"
#include "localization/StrHolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace quillery;

namespace {

// Four sizes from the first, each twice the one before, each timed once, with the fitted growth.
void Doubling(benchmark::internal::Benchmark* bench, std::int64_t first) {
    for (std::int64_t size = first; size <= first * 8; size *= 2)
        bench->Arg(size);
    bench->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity();
}

// A REGEDIT4 file that creates the keys and then deletes them in the order they were created.
std::string CreateThenDelete(std::int64_t keys) {
    std::string text = "REGEDIT4\r\n";
    for (std::int64_t i = 0; i < keys; ++i)
        text += "[HKEY_LOCAL_MACHINE\\Enum\\Device" + std::to_string(i) + "]\r\n\"v\"=\"x\"\r\n";
    for (std::int64_t i = 0; i < keys; ++i)
        text += "[-HKEY_LOCAL_MACHINE\\Enum\\Device" + std::to_string(i) + "]\r\n";
    return text;
}

void RegFileDeletions(benchmark::State& state) {
    const std::string text = CreateThenDelete(state.range(0));
    for (auto _ : state) {
        TRegistryTree tree;
        std::string error;
        if (!LoadRegFile(text, tree, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(tree);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RegFileDeletions)->Apply([](benchmark::internal::Benchmark* b) { Doubling(b, 5000); });

// Key lines as a translator's file has them, in no particular order of the keys.
std::vector<std::string> LanguageLines(std::int64_t keys) {
    std::vector<std::string> lines{"# Messages"};
    for (std::int64_t i = 0; i < keys; ++i)
        lines.push_back("TForm" + std::to_string(i * 7919 % keys) + ".lbName.Caption = Text " +
                        std::to_string(i));
    return lines;
}

void LanguageLoad(benchmark::State& state) {
    const std::vector<std::string> lines = LanguageLines(state.range(0));
    for (auto _ : state) {
        TStrHolder holder;
        holder.LoadLines(lines);
        benchmark::DoNotOptimize(holder);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LanguageLoad)->Apply([](benchmark::internal::Benchmark* b) { Doubling(b, 25000); });

} // namespace
