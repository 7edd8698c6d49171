// Counts heap allocations made through operator new, for benchmarks that must not allocate in a
// steady frame. Linking pawvane_bench_support replaces the global operator new.
#pragma once

#include <cstdint>

namespace pawvane::bench {

// Allocations since the program started (all threads).
uint64_t AllocationCount();

// Marks the span whose allocations should be found (a benchmark's steady frames). With the
// environment variable PAWVANE_ALLOC_BACKTRACE set, each allocation made in it prints its callers
// to stderr as addresses in their modules, for addr2line (a debug build names the lines).
void WatchAllocations(bool on);

} // namespace pawvane::bench
