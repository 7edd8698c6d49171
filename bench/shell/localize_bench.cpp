// A language switch with 1,000 localized labels on screen, the way the lobby has them: labels a
// few levels down the UI tree, a third with a number ("%%"), a third with a word ("Lv. 7"), a
// third plain, keyed across the shipped table. Heap allocations of a steady switch are counted.
#include "alloc_counter.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/ui/label.h"
#include "shell/custom_ui_localize.h"

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

void BM_RelocalizeLabels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Resources resources(Resources::DefaultAssetsDir());
    Engine engine(EngineServices{.resources = &resources});
    Localization& loc = engine.localization();
    if (loc.size() == 0) {
        state.SkipWithError("no localization table");
        return;
    }
    const std::vector<std::string>& keys = loc.keys();
    engine.Build([&] {
        Transform* parent = &engine.CreateObject("UI Root").transform();
        for (int depth = 0; depth < 4; ++depth)
            parent = &engine.CreateObject("Panel", parent).transform();
        for (int i = 0; i < count; ++i) {
            GameObject& o = engine.CreateObject("Label", parent);
            o.AddComponent<Label>();
            CustomUILocalize& l = o.AddComponent<CustomUILocalize>();
            l.key = keys[static_cast<size_t>(i) % keys.size()];
            if (i % 3 == 0)
                l.AddCenterData = 1000 + 37 * i;
            else if (i % 3 == 1)
                l.AddDataInt = i % 30 + 1;
        }
    });
    engine.Tick(1.0 / 60); // every label starts and localizes once
    const std::array<std::string_view, 3> languages = {"Russian", "Korean", "English"};
    for (std::string_view lang : languages)
        loc.SetLanguage(lang); // warm the label buffers

    size_t next = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        loc.SetLanguage(languages[next]);
        next = (next + 1) % languages.size();
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["labels"] = static_cast<double>(loc.listenerCount());
    state.counters["allocs_per_switch"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["ns_per_label"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RelocalizeLabels)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
