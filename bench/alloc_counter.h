// Counts heap allocations made through operator new, for benchmarks that must not allocate in a
// steady frame. Linking pawvane_bench_support replaces the global operator new.
#pragma once

#include <cstdint>

namespace pawvane::bench {

// Allocations since the program started (all threads).
uint64_t AllocationCount();

} // namespace pawvane::bench
