// One frame of the game's own run (the Forest, past nightfall, every chunk and the HUD live)
// drawn in a 720 x 1280 window on whatever GL there is (Mesa's llvmpipe without a GPU):
//   BM_GameFrame          CPU time of the engine frame with the renderer's Render phase
//   BM_GameFrameToPixels  the same, waited for until drawn (glFinish): on llvmpipe this is the
//                         software rasteriser's time too
// Counters: draw calls (the budget is 100; the figure that holds on any GPU), mesh instances,
// UI quads, heap allocations per steady frame, and the resident size (the budget is 300 MB).
#include "alloc_counter.h"
#include "render/game_window.h"
#include "render/gl.h"
#include "render/renderer.h"
#include "resident_size.h"
#include "running_game.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

render::GameWindow& Window() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static render::GameWindow window(render::WindowOptions{"pawvane bench", 720, 1280, false});
    return window;
}

void GameFrames(benchmark::State& state, bool finish) {
    render::GameWindow& window = Window();
    bench::RunningGame run;
    render::Renderer renderer(run.engine(), window);
    // The steady state of a long run: past nightfall, every block shown once.
    while (ObstacleManager::instance->upcnt < 40) {
        bench::KeepRunning();
        run.Tick(1);
        window.Present();
    }
    const uint64_t allocations = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        bench::KeepRunning();
        run.Tick(1);
        if (finish) glFinish();
        state.PauseTiming();
        window.Present();
        state.ResumeTiming();
        ++frames;
    }
    const render::FrameStats& s = renderer.lastFrame();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::AllocationCount() - allocations) / frames : 0;
    state.counters["rss_mb"] = bench::ResidentMegabytes();
}

void BM_GameFrame(benchmark::State& state) {
    GameFrames(state, false);
}
void BM_GameFrameToPixels(benchmark::State& state) {
    GameFrames(state, true);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameFrameToPixels)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
