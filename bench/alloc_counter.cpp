/*
 * Replaces the global operator new and delete with versions over malloc and free, so that
 * allocations anywhere in the process add to one atomic counter. Plain, array and nothrow forms go
 * through Count(), which also prints the call stack while a span is watched and the environment
 * variable is set. Since every form takes its memory from the malloc family, each delete can
 * simply call free.
 */
#include "alloc_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<bool> g_watched{false};

// backtrace() may allocate the first time it runs (it loads the unwinder): the guard keeps
// that allocation from being traced in turn.
void TraceCaller() {
    // Read once, on the first call; setting the variable later has no effect.
    static const bool wanted = std::getenv("PAWVANE_ALLOC_BACKTRACE") != nullptr;
    thread_local bool tracing = false;
    if (!wanted || tracing || !g_watched.load(std::memory_order_relaxed)) return;
    tracing = true;
    void* callers[24];
    const int depth = backtrace(callers, 24);
    static constexpr char kHeader[] = "allocation in a watched span:\n";
    // Goes straight to the descriptor, as backtrace_symbols_fd does, so that printing allocates
    // nothing; the -1 drops the terminating NUL.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    backtrace_symbols_fd(callers, depth, STDERR_FILENO);
    tracing = false;
}

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    TraceCaller();
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which would look like exhaustion here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

uint64_t pawvane::bench::AllocationCount() {
    return g_allocations.load();
}

void pawvane::bench::WatchAllocations(bool on) {
    g_watched.store(on);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// Over-aligned allocations (the object pool's slabs) count too.
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at 64
    // become 163 / 64 * 64 = 128, and 0 becomes 64.
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
