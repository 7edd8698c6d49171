// Memory for the scene's objects and components, laid out for the frame's walks.
//
// A big scene is mostly objects nothing visits per frame: the hidden blocks under every slot of
// the track, the closed popups' widgets. Allocated as they are made, they sit between the few the
// frame reads (a chunk's slots, their volumes and their components), so each of those reads lands
// on a line, often a page, of its own, and the cost of a frame grows faster than the scene. Here
// objects go into lanes by their depth in the tree when they are made, and components into the
// lane of their object: siblings of one depth, which the frame's walks visit together, lie side
// by side, and the cold depths below them lie elsewhere.
//
// Within a lane, blocks of one size class (16 bytes apart) are cut from 64 KiB slabs; a freed
// block goes back to its slab's lane and class and is the next one handed out there, so a scene
// made again after the last one's teardown (the next map, a retry) reuses the same memory and
// allocates nothing new. Slabs are kept for the life of the process. Sizes above kLargest go to
// the general heap. One pool serves the process and is used on the engine's thread only, as the
// rest of the engine is.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace pawvane::object_pool {

// Depths 0 .. kLanes - 2 get a lane each; deeper objects share the last one, with whatever is
// made outside Engine::CreateObject and GameObject::AddComponent.
inline constexpr int kLanes = 8;
inline constexpr size_t kAlignment = 16;
inline constexpr size_t kLargest = 2048;
// Slabs are aligned to their size, so a block finds its slab (and lane) by masking its address.
inline constexpr size_t kSlabBytes = 64 * 1024;

// Never null (throws std::bad_alloc). `lane` is clamped to 0 .. kLanes - 1.
void* Allocate(size_t bytes, int lane);
// `bytes` must be what Allocate was asked for.
void Free(void* p, size_t bytes) noexcept;

// Slabs taken so far (benchmarks report it).
size_t slabCount();

// Makes a T in `lane`. T must hand its memory back through Free, as GameObject and Component do
// with their own operator delete.
template <class T, class... Args> std::unique_ptr<T> Make(int lane, Args&&... args) {
    static_assert(alignof(T) <= kAlignment);
    void* p = Allocate(sizeof(T), lane);
    try {
        return std::unique_ptr<T>(::new (p) T(std::forward<Args>(args)...));
    } catch (...) {
        Free(p, sizeof(T));
        throw;
    }
}

} // namespace pawvane::object_pool
