// The calculation dialog in the program as it stands after start: opening it
// (built, translated, filled from the item and shown) and Calculate
// (controls read, calculation, results and chart shown) for every
// calculation type on a pipe, and for an Optimum tank, the slowest case
// (target: under 100 ms).
#include "app/ItemModify.h"

#include "bench/BenchItems.h"
#include "bench/ProgramWorld.h"
#include "calc/Item.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ItemModifyOpen(benchmark::State& state) {
    const TItem prototype = bench_support::TypicalPipe(CalcMode::GivedThickness);
    for (auto _ : state) {
        TItem item = prototype;
        auto form = std::make_unique<TItemModifyForm>(nullptr, &item);
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ItemModifyOpen)->Unit(benchmark::kMillisecond);

void CalculateInDialog(benchmark::State& state, TItem item) {
    TItemModifyForm form(nullptr, &item);
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.CalculateClick();
        QApplication::processEvents();
    }
    // The figure is a Calculate that succeeded.
    TItem check = item;
    if (!check.Calculate()) state.SkipWithError("calculation failed");
    state.counters["thickness_mm"] = item.Isolation.Thickness;
}

void BM_ItemModifyCalculate(benchmark::State& state) {
    CalculateInDialog(state, bench_support::TypicalPipe(static_cast<CalcMode>(state.range(0))));
}
BENCHMARK(BM_ItemModifyCalculate)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_ItemModifyCalculateOptimumTank(benchmark::State& state) {
    CalculateInDialog(state, bench_support::TypicalTank(CalcMode::Optimum));
}
BENCHMARK(BM_ItemModifyCalculateOptimumTank)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunProgramBenchmarks(argc, argv); }
