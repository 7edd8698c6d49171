// What logging an analytics event costs the frame that logs it: the copy into the journal's
// buffer, with the journal's thread making, writing and syncing the lines beside it (and taking
// the lock from time to time). The bar is 1 ms of frame time for 10,000 events in all, so
// BM_TenThousandEvents is the figure to read (its time is one frame's 10,000 calls); BM_LogEvent
// gives the cost of one call. Its allocs counter is the whole process's, so it counts the lines
// the journal's thread makes; the call itself allocates only when its buffer grows.
#include "alloc_counter.h"
#include "platform/analytics_journal.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

// A journal in a fresh temporary folder, removed afterwards.
class BenchJournal {
public:
    BenchJournal() {
        std::string pattern = std::filesystem::temp_directory_path() / "pawvane-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        journal_ = std::make_unique<pawvane::AnalyticsJournal>(dir_);
    }
    ~BenchJournal() {
        journal_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchJournal(const BenchJournal&) = delete;
    BenchJournal& operator=(const BenchJournal&) = delete;
    pawvane::AnalyticsJournal& operator*() { return *journal_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<pawvane::AnalyticsJournal> journal_;
};

// The game's events, the longest name included.
constexpr const char* kNames[] = {"GameStart", "GoToLobby", "UserLevelUp_17", "UserBuyPackage_12"};

void BM_LogEvent(benchmark::State& state) {
    BenchJournal journal;
    const uint64_t allocationsBefore = pawvane::bench::AllocationCount();
    size_t i = 0;
    for (auto _ : state) {
        (*journal).LogEvent(kNames[i++ & 3], "");
        if ((i & 4095) == 0) {
            // Keeps the file within its bound, so that the thread's work stays the same.
            state.PauseTiming();
            (*journal).Flush();
            (*journal).Acknowledge((*journal).Oldest(1 << 20).last);
            (*journal).Flush();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(pawvane::bench::AllocationCount() - allocationsBefore),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LogEvent);

void BM_TenThousandEvents(benchmark::State& state) {
    BenchJournal journal;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            (*journal).LogEvent(kNames[i & 3], "");
        state.PauseTiming();
        (*journal).Flush();
        (*journal).Acknowledge((*journal).Oldest(1 << 20).last);
        (*journal).Flush();
        state.ResumeTiming();
    }
    state.counters["events"] = 10000;
}
BENCHMARK(BM_TenThousandEvents)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
