// What the window benchmarks share: the phone-shaped window (720 x 1280, on SDL's offscreen
// driver when there is no display) and the timed loop of drawn frames with its counters.
#pragma once

#include "alloc_counter.h"
#include "render/game_window.h"
#include "render/gl.h"
#include "render/renderer.h"
#include "resident_size.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace pawvane::bench {

inline render::GameWindow& BenchWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static render::GameWindow window(render::WindowOptions{"pawvane bench", 720, 1280, false});
    return window;
}

// Times `step` (one engine frame, which draws), waited for until drawn when `finish`; the
// swap is left out of the time. Counters: draw calls, mesh instances, UI quads, heap
// allocations per frame and the resident size.
template <class Step>
void TimeDrawnFrames(benchmark::State& state, const render::Renderer& renderer, bool finish,
                     Step&& step) {
    render::GameWindow& window = BenchWindow();
    const uint64_t allocations = AllocationCount();
    int64_t frames = 0;
    WatchAllocations(true);
    for (auto _ : state) {
        step();
        if (finish) glFinish();
        state.PauseTiming();
        window.Present();
        state.ResumeTiming();
        ++frames;
    }
    WatchAllocations(false);
    // Read before the counters are filled: each new counter is a node of the benchmark's map.
    const uint64_t made = AllocationCount() - allocations;
    const render::FrameStats& s = renderer.lastFrame();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / frames : 0;
    state.counters["rss_mb"] = ResidentMegabytes();
}

} // namespace pawvane::bench
