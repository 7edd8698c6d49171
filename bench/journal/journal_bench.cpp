// The run journal's costs: replaying the golden journal (the 518 s run of the offline autoplay of
// seed 5) headless, as CPU seconds per 400 s of game time (goal: under 1 s), and its encode and
// decode. What recording costs a frame is in bench/run (BM_RunFrame plays with the recorder on).
#include "journal/journal_codec.h"
#include "journal/journal_folder.h"
#include "journal/run_replay.h"

#include <ctime>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

RunJournal Golden() {
    DecodedJournal d = ReadJournalFile(PAWVANE_GOLDEN_JOURNAL);
    if (!d.journal) throw std::runtime_error(d.error);
    return std::move(*d.journal);
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void BM_ReplayRun(benchmark::State& state) {
    const RunJournal j = Golden();
    double cpu = 0, game = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        const ReplayOutcome o = ReplayJournal(j, ReplayLimits{});
        cpu += CpuSeconds() - start;
        game += o.gameSeconds;
        if (!o.Matches(j.claim)) state.SkipWithError("the golden journal replayed otherwise");
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["cpu_s_per_400s"] = game > 0 ? cpu / game * 400 : 0;
    state.counters["x_real_time"] = cpu > 0 ? game / cpu : 0;
}
BENCHMARK(BM_ReplayRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Encode(benchmark::State& state) {
    const RunJournal j = Golden();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = Encode(j).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Encode(Golden());
    for (auto _ : state) {
        DecodedJournal d = Decode(bytes);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
