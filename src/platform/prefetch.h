// Asking for memory before it is read. The frame's loops over many objects (the components that
// take a fixed step, the trigger volumes) read a few fields of each, spread over the heap; each
// read would wait for memory in turn. Asking a few objects ahead lets those waits overlap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pawvane {

// How far ahead the loops ask: enough to cover a trip to memory, few enough to stay in cache.
inline constexpr size_t kPrefetchAhead = 8;

// Every cache line of the `bytes` bytes from `p`, for reading.
inline void PrefetchBytes(const void* p, size_t bytes) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t first = reinterpret_cast<uintptr_t>(p) & ~(kLine - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + bytes;
    for (uintptr_t line = first; line < end; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

template <class T> void Prefetch(const T* object) {
    PrefetchBytes(object, sizeof(T));
}

} // namespace pawvane
