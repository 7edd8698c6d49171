// One frame of a running run drawn in a window, on whatever GL there is (Mesa's llvmpipe on a
// machine without a GPU):
//   BM_BuildAndSubmitFrame  CPU time of the engine frame with the renderer's Render phase: the
//                           scene gathered, instances and UI vertices built, GL calls issued
//                           (the driver may still be drawing when it returns)
//   BM_FrameToPixels        the same frame waited for until drawn (glFinish): on llvmpipe this
//                           is the software rasteriser's time too
// Counters: draw calls per frame (the figure that holds on any GPU; the budget is 100), mesh
// instances, UI quads, the heap allocations of a steady frame, and the resident size of the
// process (the budget is 300 MB).
#include "alloc_counter.h"
#include "platform/engine.h"
#include "render/game_window.h"
#include "render/gl.h"
#include "render/renderer.h"
#include "resident_size.h"
#include "showcase_scene.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

render::GameWindow& Window() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The phone-shaped window a player would use: 720 x 1280 pixels.
    static render::GameWindow window(render::WindowOptions{"pawvane bench", 720, 1280, false});
    return window;
}

void RunFrames(benchmark::State& state, bool finish) {
    render::GameWindow& window = Window();
    Engine engine;
    testing::BuildShowcase(engine, static_cast<int>(state.range(0)));
    render::Renderer renderer(engine, window);
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0 / 60);
        window.Present();
    }
    const uint64_t allocations = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Tick(1.0 / 60);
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

void BM_BuildAndSubmitFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_FrameToPixels(benchmark::State& state) {
    RunFrames(state, true);
}

// 0: the showcase as it is (about 150 objects); 120 rows add 240 obstacles and pickups, a busy
// stretch of a run.
BENCHMARK(BM_BuildAndSubmitFrame)->Arg(0)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameToPixels)->Arg(0)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
