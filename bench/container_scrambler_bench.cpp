// Unscrambling 100 MiB in memory (target: 500 MB/s or more), and scrambling for comparison.
#include "container/scrambler.hpp"

#include <benchmark/benchmark.h>

namespace {

// 100 << 20 is 104,857,600 bytes, which still fits an int before it is converted.
constexpr std::size_t Groesse = 100 << 20;

std::string& Puffer() {
    // Filled once, on first use, and shared by both benchmarks. Each call changes it in place, so
    // every iteration works on what the one before left.
    static std::string puffer = [] {
        std::string s(Groesse, '\0');
        // The cast keeps bits 13 to 20 of the product, so neighbouring bytes differ: i = 0 gives
        // 0, i = 1 gives 187.
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<char>((i * 2654435761U) >> 13);
        return s;
    }();
    return puffer;
}

void BM_UnscrambleBuffer(benchmark::State& state) {
    std::string& puffer = Puffer();
    for (auto _ : state) {
        brisomat::UnscrambleBuffer(puffer, brisomat::StartschluesselAnbieter);
        benchmark::DoNotOptimize(puffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * puffer.size()));
}

void BM_ScrambleBuffer(benchmark::State& state) {
    std::string& puffer = Puffer();
    for (auto _ : state) {
        brisomat::ScrambleBuffer(puffer, brisomat::StartschluesselAnbieter);
        benchmark::DoNotOptimize(puffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * puffer.size()));
}

BENCHMARK(BM_UnscrambleBuffer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScrambleBuffer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
