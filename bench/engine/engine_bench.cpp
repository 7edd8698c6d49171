// One frame of a scene with 10,000 updating objects and 1,000 pending timed calls, with the heap
// allocations of a steady frame counted (the goal is none).
#include "alloc_counter.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

// A typical small behaviour: moves its object and counts frames.
struct Spinner : Component {
    float speed = 1;
    int frames = 0;
    void Update() override {
        transform().localEulerAngles.y += speed * engine().time.deltaTime;
        ++frames;
    }
};

struct Waiter : Component {};

Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

void BM_SteadyFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    engine.Build([&] {
        for (int i = 0; i < objects; ++i)
            engine.CreateObject("o").AddComponent<Spinner>().speed = static_cast<float>(i % 7);
    });
    Waiter& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i)
        waiter.Invoke("pending", 1e6f + static_cast<float>(i), [] {});
    int ticks = 0;
    waiter.StartCoroutine(Ticker(ticks));
    for (int i = 0; i < 10; ++i)
        engine.Tick(1.0 / 60); // reach the steady state

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        engine.Tick(1.0 / 60);
    const uint64_t allocations = bench::AllocationCount() - before;

    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["pending_calls"] = static_cast<double>(engine.timedCalls().pendingCount());
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_SteadyFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
