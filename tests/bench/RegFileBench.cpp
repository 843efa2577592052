// Reading one root's settings file with many values under one key, as a hand-
// edited or long-grown file may hold. Figures are values per second: a rate
// that stays the same from 1,000 to 40,000 values means linear reading.
// VALDORINE_BENCH_SMOKE=1 runs 100 values.
#include "bench/BenchSupport.h"
#include "platform/win/RegFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

std::string FileWithValues(std::int64_t count) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Lumivar\\KELVARIN]\r\n";
    for (std::int64_t i = 0; i < count; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\r\n";
    return text;
}

void BM_RegFileParseValuesUnderOneKey(benchmark::State& state) {
    const std::int64_t count = bench_support::IsSmokeRun() ? 100 : state.range(0);
    const std::string text = FileWithValues(count);
    for (auto _ : state) {
        win::TRegKeyNode tree;
        benchmark::DoNotOptimize(win::ParseRegFile(text, win::HKey::CurrentUser, tree).Ok);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RegFileParseValuesUnderOneKey)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
