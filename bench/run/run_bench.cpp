// The run scene's costs: one frame of a running run (every chunk, slot, trigger and the HUD live,
// recycles and layout loads included) with its heap allocations counted — the goals are under
// 50 us and none; a layout's parse and load at a recycle (goal: under 20 us); and the autoplay
// bot playing three minutes of game time, as a multiple of real time (goal: 200x or more).
#include "alloc_counter.h"
#include "app/app_services.h"
#include "app/autoplay_bot.h"
#include "app/headless_app.h"
#include "data/data_manager.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "track/layout_reader.h"
#include "track/map_manager.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

constexpr double kFrame = kHeadlessFrameSeconds;

// A headless game over a fresh data folder, booted and in a running run scene.
struct RunningGame {
    std::filesystem::path dir;
    std::unique_ptr<AppServices> app;
    std::unique_ptr<HeadlessSystems> systems;

    explicit RunningGame(int map = 1000) {
        dir = std::filesystem::temp_directory_path() /
              ("pawvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(Next()));
        AppOptions options;
        options.dataDir = dir;
        options.seed = 42;
        options.offline = true;
        app = std::make_unique<AppServices>(options);
        systems = std::make_unique<HeadlessSystems>(engine());
        Tick(1);
        DataManager& dm = *DataManager::instance;
        dm.LocalInitData();
        engine().prefs().SetBool("InagmeTuto", true);
        dm.MapNum(map);
        dm.SetNewScene(SceneEnum::Main);
        while (!(GameController::instance && GameController::instance->isGameStart))
            Tick(1);
    }
    ~RunningGame() {
        systems.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Engine& engine() { return app->engine(); }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            engine().Tick(kFrame);
    }
    static int Next() {
        static int n = 0;
        return n++;
    }
};

// Keeps the runner running on this map: no blow ends a benchmark's run or stops its track, and
// the layouts go round before the map's last one (whose portal would load the next map).
void KeepRunning() {
    GameController& gc = *GameController::instance;
    CharacterControllerIngame& runner = *CharacterControllerIngame::instance;
    gc.isInvincibility = true;
    runner.health = runner.maxHealth;
    ObstacleManager& om = *ObstacleManager::instance;
    if (om.upcnt >= 40) om.upcnt = 22; // after nightfall (layout 20), before the portal
}

void BM_RunFrame(benchmark::State& state) {
    RunningGame run;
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
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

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
