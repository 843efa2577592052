// Reading one root's settings file with many values under one key, or many
// subkeys of one key, as a hand-edited or long-grown file may hold. Figures
// are items per second: a rate that stays the same from 1,000 to 40,000
// means linear reading. Subkeys are read in the order they are stored and in
// reverse, which a hand-made file may use. VALDORINE_BENCH_SMOKE=1 runs 100.
#include "bench/BenchSupport.h"
#include "platform/win/RegFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

std::string FileWithValues(std::int64_t count) {
    std::string text = std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Lumivar\\KELVARIN]\r\n";
    for (std::int64_t i = 0; i < count; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\r\n";
    return text;
}

std::string FileWithSubkeys(std::int64_t count, bool reversed) {
    std::string text = kHeader;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(reversed ? count - 1 - i : i);
        const std::string name = "Key" + std::string(6 - number.size(), '0') + number;  // sorts as it counts
        text += "[HKEY_CURRENT_USER\\Software\\Lumivar\\KELVARIN\\" + name + "]\r\n\"v\"=dword:00000001\r\n\r\n";
    }
    return text;
}

void Parse(benchmark::State& state, const std::string& text, std::int64_t count) {
    for (auto _ : state) {
        win::TRegKeyNode tree;
        benchmark::DoNotOptimize(win::ParseRegFile(text, win::HKey::CurrentUser, tree).Ok);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

std::int64_t Count(const benchmark::State& state) {
    return bench_support::IsSmokeRun() ? 100 : state.range(0);
}

void BM_RegFileParseValuesUnderOneKey(benchmark::State& state) {
    Parse(state, FileWithValues(Count(state)), Count(state));
}
BENCHMARK(BM_RegFileParseValuesUnderOneKey)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Second argument: 0 in stored order, 1 in reverse.
void BM_RegFileParseSubkeysOfOneKey(benchmark::State& state) {
    Parse(state, FileWithSubkeys(Count(state), state.range(1) != 0), Count(state));
}
BENCHMARK(BM_RegFileParseSubkeysOfOneKey)
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->ArgNames({"subkeys", "reversed"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
