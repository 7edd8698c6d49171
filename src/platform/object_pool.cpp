#include "object_pool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pawvane::object_pool {
namespace {

constexpr size_t kClasses = kLargest / kAlignment;
// The header takes the slab's first line; blocks start on the next one.
constexpr size_t kHeaderBytes = 64;

struct SlabHeader {
    int lane;
};
static_assert(sizeof(SlabHeader) <= kHeaderBytes);

struct FreeBlock {
    FreeBlock* next;
};

// The blocks of one size class in one lane: freed ones first, then the rest of the newest slab.
struct Shelf {
    FreeBlock* freed = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

struct Pool {
    std::array<std::array<Shelf, kClasses>, kLanes> shelves;
    std::vector<void*> slabs; // all of them, so that each stays reachable
};

// Never destroyed: objects of static engines may be freed after every static is gone.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

size_t ClassOf(size_t bytes) {
    return (std::max<size_t>(bytes, 1) - 1) / kAlignment;
}

void* NewSlab(int lane) {
    void* slab = ::operator new (kSlabBytes, std::align_val_t{kSlabBytes});
    try {
        ThePool().slabs.push_back(slab);
    } catch (...) {
        ::operator delete (slab, std::align_val_t{kSlabBytes});
        throw;
    }
    ::new (slab) SlabHeader{lane};
    return slab;
}

} // namespace

void* Allocate(size_t bytes, int lane) {
    if (bytes > kLargest) return ::operator new(bytes);
    lane = std::clamp(lane, 0, kLanes - 1);
    const size_t cls = ClassOf(bytes);
    Shelf& shelf = ThePool().shelves[static_cast<size_t>(lane)][cls];
    if (FreeBlock* b = shelf.freed) {
        shelf.freed = b->next;
        return b;
    }
    const size_t block = (cls + 1) * kAlignment;
    if (static_cast<size_t>(shelf.end - shelf.next) < block) {
        char* slab = static_cast<char*>(NewSlab(lane));
        shelf.next = slab + kHeaderBytes;
        shelf.end = slab + kSlabBytes;
    }
    void* p = shelf.next;
    shelf.next += block;
    return p;
}

void Free(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    const auto slab = reinterpret_cast<uintptr_t>(p) & ~uintptr_t{kSlabBytes - 1};
    const int lane = reinterpret_cast<const SlabHeader*>(slab)->lane;
    Shelf& shelf = ThePool().shelves[static_cast<size_t>(lane)][ClassOf(bytes)];
    shelf.freed = ::new (p) FreeBlock{shelf.freed};
}

size_t slabCount() {
    return ThePool().slabs.size();
}

} // namespace pawvane::object_pool
