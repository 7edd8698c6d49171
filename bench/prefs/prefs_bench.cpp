// The preference store's cost per call: a set is a sealed value and one committed transaction,
// a get is one row read and one open. The game sets on every change of a persisted value, so
// SetInt is the figure that matters most.
#include "alloc_counter.h"
#include "platform/preference_store.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "pawvane-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        store_ = std::make_unique<pawvane::PreferenceStore>(dir_);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    pawvane::PreferenceStore& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<pawvane::PreferenceStore> store_;
};

// Heap allocations per iteration (through operator new; SQLite's own allocator is not counted).
class AllocationsPerIteration {
public:
    explicit AllocationsPerIteration(benchmark::State& state)
        : state_(state), start_(pawvane::bench::AllocationCount()) {}
    ~AllocationsPerIteration() {
        state_.counters["allocs"] =
            benchmark::Counter(static_cast<double>(pawvane::bench::AllocationCount() - start_),
                               benchmark::Counter::kAvgIterations);
    }
    AllocationsPerIteration(const AllocationsPerIteration&) = delete;
    AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;

private:
    benchmark::State& state_;
    uint64_t start_;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        (*store).SetInt("MyGold", ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    (*store).SetInt("MyGold", 12345);
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).GetInt("MyGold"));
}
BENCHMARK(BM_GetInt);

void BM_SetIntArray16(benchmark::State& state) {
    BenchStore store;
    std::vector<int> values(16);
    std::iota(values.begin(), values.end(), 0);
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        ++values[0];
        (*store).SetIntArray("haveCatList", values);
    }
}
BENCHMARK(BM_SetIntArray16);

void BM_GetIntArray16(benchmark::State& state) {
    BenchStore store;
    std::vector<int> values(16);
    std::iota(values.begin(), values.end(), 0);
    (*store).SetIntArray("haveCatList", values);
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).GetIntArray("haveCatList"));
}
BENCHMARK(BM_GetIntArray16);

void BM_HasKey(benchmark::State& state) {
    BenchStore store;
    for (int i = 0; i < 200; ++i)
        (*store).SetInt("Key_" + std::to_string(i), i);
    bool flip = false;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize((*store).HasKey(flip ? "Key_100" : "Missing"));
    }
}
BENCHMARK(BM_HasKey);

} // namespace

// Opening a returning player's store: the key read, the database opened and checked. Once per
// start of the game, so milliseconds would matter, microseconds would not.
void BM_OpenReturningPlayersStore(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "pawvane-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path dir = pattern;
    {
        pawvane::PreferenceStore store(dir);
        std::vector<int> list(20, 1);
        for (int k = 0; k < 40; ++k)
            store.SetIntArray("List" + std::to_string(k), list);
    }
    for (auto _ : state) {
        pawvane::PreferenceStore store(dir);
        benchmark::DoNotOptimize(store.HasKey("List0"));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_OpenReturningPlayersStore)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
