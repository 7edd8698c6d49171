// One frame of the render tests' showcase run (a fixed scene, no game logic) drawn in a
// window, on whatever GL there is (llvmpipe without a GPU); bench/window draws the game's run:
//   BM_BuildAndSubmitFrame  CPU time of the engine frame with the renderer's Render phase: the
//                           scene gathered, instances and UI vertices built, GL calls issued
//                           (the driver may still be drawing when it returns)
//   BM_FrameToPixels        the same frame waited for until drawn (glFinish): on llvmpipe this
//                           is the software rasteriser's time too
// Counters: draw calls per frame (the figure that holds on any GPU; the budget is 100), mesh
// instances, UI quads, the heap allocations of a steady frame, and the resident size of the
// process (the budget is 300 MB).
#include "drawn_frames.h"
#include "platform/engine.h"
#include "showcase_scene.h"

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

void RunFrames(benchmark::State& state, bool finish) {
    render::GameWindow& window = bench::BenchWindow();
    Engine engine;
    testing::BuildShowcase(engine, static_cast<int>(state.range(0)));
    render::Renderer renderer(engine, window);
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0 / 60);
        window.Present();
    }
    bench::TimeDrawnFrames(state, renderer, finish, [&] { engine.Tick(1.0 / 60); });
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
