// TItem::Calculate for each calculation type on a typical insulated pipe and
// on a tank, and the recalculation of a project of 1000 varied items.
// VALDORINE_BENCH_SMOKE=1 shrinks the project to 50 items.
#include "calc/Item.h"

#include "data/DatabaseLoader.h"
#include "data/Price.h"
#include "platform/win/MessageBox.h"
#include "bench/BenchItems.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The shipped data bases and price list, as the program loads them at start.
// A failed item in the project shows its box: answer it silently.
struct TBenchWorld {
    TBenchWorld() {
        LoadDatabases(std::filesystem::path(SOURCE_ROOT) / "data");
        LoadPriceList(std::filesystem::path(SOURCE_ROOT) / "PRICE.TXT");
        win::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return win::IDOK; });
    }
};

void EnsureWorld() { static const TBenchWorld world; }

void BM_ItemCalculatePipe(benchmark::State& state) {
    EnsureWorld();
    const TItem prototype = bench_support::TypicalPipe(static_cast<CalcMode>(state.range(0)));
    TItem item = prototype;
    if (!item.Calculate())
        state.SkipWithError("calculation failed");
    for (auto _ : state) {
        item = prototype;
        benchmark::DoNotOptimize(item.Calculate());
    }
    state.counters["thickness_mm"] = item.Isolation.Thickness;
}
BENCHMARK(BM_ItemCalculatePipe)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_ItemCalculateTank(benchmark::State& state) {
    EnsureWorld();
    const TItem prototype = bench_support::TypicalTank(static_cast<CalcMode>(state.range(0)));
    TItem item = prototype;
    if (!item.Calculate())
        state.SkipWithError("calculation failed");
    for (auto _ : state) {
        item = prototype;
        benchmark::DoNotOptimize(item.Calculate());
    }
    state.counters["thickness_mm"] = item.Isolation.Thickness;
}
BENCHMARK(BM_ItemCalculateTank)->Arg(0)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_ItemProjectRecalculation(benchmark::State& state) {
    EnsureWorld();
    const std::size_t count = bench_support::IsSmokeRun() ? 50 : 1000;
    const std::vector<TItem> project = bench_support::VariedItems(count);
    std::vector<TItem> items = project;
    int succeeded = 0;
    for (TItem& item : items)
        succeeded += item.Calculate() ? 1 : 0;
    for (auto _ : state) {
        items = project;
        for (TItem& item : items)
            benchmark::DoNotOptimize(item.Calculate());
    }
    state.counters["items"] = static_cast<double>(count);
    state.counters["succeeded"] = succeeded;
}
BENCHMARK(BM_ItemProjectRecalculation)->Unit(benchmark::kMillisecond);

}  // namespace
