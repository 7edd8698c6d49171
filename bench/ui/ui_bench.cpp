// A frame of 2,000 running tweens (every kind, looping and ping-ponging so none stops), with the
// heap allocations of a steady frame counted (the goal is none); and the UI hit test over a
// screen of widgets, the cost of one press.
#include "alloc_counter.h"
#include "platform/engine.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/tween/tween_scale.h"
#include "platform/tween/tween_slider.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_root.h"

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

// 2,000 objects with a sprite and a tween each, run to a steady state.
struct TweenScene {
    explicit TweenScene(int count) {
        GameObject& root = engine.CreateObject("UI Root");
        root.AddComponent<UIRoot>();
        engine.Build([&] {
            for (int i = 0; i < count; ++i)
                Add(root.transform(), i);
        });
        for (int i = 0; i < 10; ++i)
            engine.Tick(1.0 / 60);
    }
    void Add(Transform& root, int i) {
        GameObject& o = engine.CreateObject("t", &root);
        o.AddComponent<Sprite>();
        Tweener* t = nullptr;
        switch (i % 6) {
        case 0:
            t = &o.AddComponent<TweenPosition>();
            break;
        case 1:
            t = &o.AddComponent<TweenRotation>();
            break;
        case 2:
            t = &o.AddComponent<TweenScale>();
            break;
        case 3:
            t = &o.AddComponent<TweenAlpha>();
            break;
        case 4:
            t = &o.AddComponent<TweenColor>();
            break;
        default:
            o.AddComponent<ProgressBar>();
            t = &o.AddComponent<TweenSlider>();
            break;
        }
        t->duration = 0.5f + static_cast<float>(i % 10) * 0.1f;
        t->style = i % 2 ? TweenStyle::Loop : TweenStyle::PingPong;
        t->method = static_cast<TweenMethod>(i % 4);
        t->ignoreTimeScale = i % 3 == 0;
    }

    Engine engine;
    TweenSystem tweens{engine};
};

// Runs `frame` for every iteration and reports its heap allocations per frame.
template <class F> void MeasureFrames(benchmark::State& state, F&& frame) {
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        frame();
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Only the tween pass of the frame (what the tween system adds to a frame).
void BM_TweenStep(benchmark::State& state) {
    TweenScene scene(static_cast<int>(state.range(0)));
    MeasureFrames(state, [&] { scene.tweens.Step(1.0f / 60, 1.0f / 60); });
    state.counters["playing"] = static_cast<double>(scene.tweens.playingCount());
}
BENCHMARK(BM_TweenStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole engine frame of those objects: the engine's own passes plus the tweens.
void BM_TweenFrame(benchmark::State& state) {
    TweenScene scene(static_cast<int>(state.range(0)));
    MeasureFrames(state, [&] { scene.engine.Tick(1.0 / 60); });
}
BENCHMARK(BM_TweenFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One press's hit test over a screen of widgets in a 20-deep grid of panels.
void BM_HitTest(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    UIInputSystem input(engine);
    GameObject& root = engine.CreateObject("UI Root");
    root.AddComponent<UIRoot>();
    engine.Build([&] {
        for (int i = 0; i < count; ++i) {
            GameObject& o = engine.CreateObject("w", &root.transform());
            o.transform().localPosition = {static_cast<float>(i % 20) * 36 - 342,
                                           static_cast<float>(i / 20) * 20 - 620, 0};
            auto& s = o.AddComponent<Sprite>();
            s.SetSize(30, 18);
            s.takesEvents = i % 2 == 0;
            s.depth = i % 5;
        }
    });
    GameObject* hit = nullptr;
    for (auto _ : state) {
        hit = input.Hit({360, 640});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HitTest)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
