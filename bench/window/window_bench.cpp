// One frame of the game's own run (the Forest, past nightfall, every chunk and the HUD live)
// drawn in a 720 x 1280 window on whatever GL there is (Mesa's llvmpipe without a GPU):
//   BM_GameFrame          CPU time of the engine frame with the renderer's Render phase
//   BM_GameFrameToPixels  the same, waited for until drawn (glFinish): on llvmpipe this is the
//                         software rasteriser's time too
//   BM_LobbyFrame         a frame of the lobby the run returns to (its cat, its map, its texts)
//   BM_GameFrameToPixels_Low, _Medium, _High  the drawn frame under each graphics preset
//                         (the low one's share of the high one's time is the figure to watch)
// Counters: draw calls (the budget is 100; the figure that holds on any GPU), mesh instances,
// UI quads, heap allocations per steady frame, and the resident size (the budget is 300 MB).
#include "drawn_frames.h"
#include "lobby/ui_manager.h"
#include "running_game.h"

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

void GameFrames(benchmark::State& state, bool finish,
                GraphicsQuality quality = GraphicsQuality::High) {
    render::GameWindow& window = bench::BenchWindow();
    bench::RunningGame run(1000, 0, quality);
    // The steady state of a long run: past nightfall, every block shown once. It is played
    // undrawn (drawn by a software rasteriser, its minutes of frames would take many more), then
    // drawn a few seconds, so that what the renderer keeps (glyphs, particles) is there before
    // the timing.
    while (ObstacleManager::instance->upcnt < 40) {
        bench::KeepRunning();
        run.Tick(1);
    }
    render::Renderer renderer(run.engine(), window);
    for (int i = 0; i < 180; ++i) {
        bench::KeepRunning();
        run.Tick(1);
        window.Present();
    }
    bench::TimeDrawnFrames(state, renderer, finish, [&] {
        bench::KeepRunning();
        run.Tick(1);
    });
}

void BM_GameFrame(benchmark::State& state) {
    GameFrames(state, false);
}
void BM_GameFrameToPixels(benchmark::State& state) {
    GameFrames(state, true);
}
void BM_GameFrameToPixels_Low(benchmark::State& state) {
    GameFrames(state, true, GraphicsQuality::Low);
}
void BM_GameFrameToPixels_Medium(benchmark::State& state) {
    GameFrames(state, true, GraphicsQuality::Medium);
}
void BM_GameFrameToPixels_High(benchmark::State& state) {
    GameFrames(state, true, GraphicsQuality::High);
}
void BM_LobbyFrame(benchmark::State& state) {
    render::GameWindow& window = bench::BenchWindow();
    bench::RunningGame run;
    render::Renderer renderer(run.engine(), window);
    DataManager::instance->SetNewScene(SceneEnum::Lobby);
    while (!UIManager::instance)
        run.Tick(1);
    // Past the lobby's opening moves, with every text of it printed once.
    for (int i = 0; i < 120; ++i) {
        run.Tick(1);
        window.Present();
    }
    bench::TimeDrawnFrames(state, renderer, false, [&] { run.Tick(1); });
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameFrameToPixels)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameFrameToPixels_Low)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_GameFrameToPixels_Medium)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_GameFrameToPixels_High)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->MeasureProcessCPUTime();

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
