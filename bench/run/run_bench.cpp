// The run scene's costs: one frame of a running run (every chunk, slot, trigger and the HUD live,
// recycles and layout loads included) with its heap allocations counted, on the scene's ring of
// 4 chunks and on rings 4 and 16 times as long — the goals are 7 us or less and none at 4
// chunks, and 64 chunks within 20 times the 4-chunk figure; a layout's parse and load at a recycle
// (goal: under 20 us); and the autoplay bot playing three minutes of game time, as a multiple of
// real time (goal: 200x or more).
#include "alloc_counter.h"
#include "app/autoplay_bot.h"
#include "running_game.h"
#include "track/layout_reader.h"
#include "track/map_manager.h"
#include "track/obstacle_creater.h"

#include <chrono>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

using bench::KeepRunning;
using bench::RunningGame;
constexpr double kFrame = bench::kFrame;

void BM_RunFrame(benchmark::State& state) {
    RunningGame run(1000, static_cast<int>(state.range(0)));
    // The steady state: past nightfall, every block shown once, the contact lists at their size.
    while (ObstacleManager::instance->upcnt < 40) {
        KeepRunning();
        run.Tick(1);
    }
    for (int i = 0; i < 3600; ++i) {
        KeepRunning();
        run.Tick(1);
    }
    const ObstacleManager& om = *ObstacleManager::instance;
    int recycles = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        KeepRunning();
        const int level = om.upcnt;
        run.Tick(1);
        recycles += om.upcnt - level;
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["recycles"] = recycles;
    state.counters["objects"] = static_cast<double>(run.engine().objectCount());
    state.counters["components"] = static_cast<double>(run.engine().componentCount());
    state.counters["running"] = static_cast<double>(run.engine().runningCount());
    state.counters["speed"] = MapManager::instance->speed;
    state.counters["chunks"] = static_cast<double>(MapManager::instance->roadArray.size());
}
BENCHMARK(BM_RunFrame)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_LayoutParse(benchmark::State& state) {
    RunningGame run;
    const std::string text = *ObstacleManager::instance->LevelText(1030);
    for (auto _ : state) {
        int sum = 0;
        ForEachLayoutRow(text, 9, [&](size_t, const LayoutRow& r) { sum += r.lanes[1]; });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LayoutParse)->Unit(benchmark::kNanosecond);

// What a recycle does to a chunk: hide its whole grid, then show the next layout's blocks.
void BM_LayoutLoad(benchmark::State& state) {
    RunningGame run;
    GameController& gc = *GameController::instance;
    ObstacleCreater& builder = *ObstacleManager::instance->creater_[0];
    int level = 10;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        gc.currentLevel = level;
        builder.LoadLevel();
        level = level == 40 ? 10 : level + 1;
    }
    state.counters["allocs_per_load"] = static_cast<double>(bench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMicrosecond);

// Three minutes of a real run played by the bot, from the run's start.
void BM_Autoplay(benchmark::State& state) {
    constexpr double kGameSeconds = 180;
    double wall = 0, game = 0;
    for (auto _ : state) {
        RunningGame run;
        Engine& engine = run.engine();
        AutoplayBot bot(engine);
        const double start = engine.time.time;
        const auto t0 = std::chrono::steady_clock::now();
        while (engine.time.time - start < kGameSeconds) {
            engine.Tick(kFrame);
            bot.Step();
            const GameController* gc = GameController::instance;
            if (gc && !gc->isGameStart && !gc->isNext) break; // the run ended early
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += engine.time.time - start;
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_Autoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
