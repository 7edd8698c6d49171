// Where the object pool puts blocks, and that what it hands back is what was freed there.
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/object_pool.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

uintptr_t SlabOf(const void* p) {
    return reinterpret_cast<uintptr_t>(p) & ~uintptr_t{object_pool::kSlabBytes - 1};
}

struct Case {
    size_t bytes;
    int lane;
};
constexpr Case kCases[] = {
    {1, 0},    {16, 0}, {17, 3}, {100, 7}, {320, 2}, {object_pool::kLargest, 5},
    {320, -4}, // clamped to lane 0
    {320, 99}, // clamped to the last lane
};

TEST(ObjectPool, AFreedBlockIsHandedOutAgainOnlyInItsOwnLaneAndSize) {
    for (const Case& c : kCases) {
        void* p = object_pool::Allocate(c.bytes, c.lane);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % object_pool::kAlignment, 0u) << c.bytes;
        // Another lane's block of the same size may not take it, nor a block of another size in
        // its own lane; then its own lane and size get it back.
        const int other = c.lane <= 0 ? 1 : 0;
        object_pool::Free(p, c.bytes);
        void* elsewhere = object_pool::Allocate(c.bytes, other);
        void* bigger = object_pool::Allocate(c.bytes + object_pool::kAlignment, c.lane);
        EXPECT_NE(elsewhere, p) << c.bytes << " in lane " << c.lane;
        EXPECT_NE(bigger, p) << c.bytes << " in lane " << c.lane;
        EXPECT_NE(SlabOf(elsewhere), SlabOf(p)) << c.bytes << " in lane " << c.lane;
        void* again = object_pool::Allocate(c.bytes, c.lane);
        EXPECT_EQ(again, p) << c.bytes << " in lane " << c.lane;
        for (auto [q, bytes] : {std::pair{elsewhere, c.bytes},
                                {bigger, c.bytes + object_pool::kAlignment},
                                {again, c.bytes}})
            object_pool::Free(q, bytes);
    }
}

TEST(ObjectPool, BlocksOfOneLaneAndSizeDoNotOverlapAndLargeOnesGoToTheHeap) {
    std::vector<char*> blocks;
    for (int i = 0; i < 1000; ++i) { // more than one slab's worth
        blocks.push_back(static_cast<char*>(object_pool::Allocate(200, 4)));
        std::memset(blocks.back(), i & 0xff, 200);
    }
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(blocks[static_cast<size_t>(i)][199], static_cast<char>(i & 0xff)) << i;
    for (char* b : blocks)
        object_pool::Free(b, 200);

    const size_t slabs = object_pool::slabCount();
    void* large = object_pool::Allocate(object_pool::kLargest + 1, 4);
    std::memset(large, 1, object_pool::kLargest + 1);
    EXPECT_EQ(object_pool::slabCount(), slabs);
    object_pool::Free(large, object_pool::kLargest + 1);
}

// A chunk of the track: rows, slots with a volume, and many hidden blocks under each slot, made
// in the order a builder makes them. The frame visits the slots and their volumes, never the
// blocks, so none of the blocks may sit in the slots' slabs.
TEST(ObjectPool, ObjectsAndComponentsOfADepthKeepApartFromDeeperOnes) {
    Engine engine;
    std::vector<const void*> hot, cold;
    GameObject& chunk = engine.CreateObject("Chunk");
    for (int r = 0; r < 10; ++r) {
        GameObject& row = engine.CreateObject("Row", &chunk.transform());
        for (int lane = 0; lane < 3; ++lane) {
            GameObject& slot = engine.CreateObject("Slot", &row.transform());
            hot.push_back(&slot);
            hot.push_back(&slot.AddComponent<Collider>());
            for (int b = 0; b < 15; ++b) {
                GameObject& block = engine.CreateObject("Block", &slot.transform());
                cold.push_back(&block);
                cold.push_back(&block.AddComponent<MeshRenderer>());
            }
        }
    }
    std::set<uintptr_t> hotSlabs;
    for (const void* p : hot)
        hotSlabs.insert(SlabOf(p));
    for (const void* p : cold)
        EXPECT_FALSE(hotSlabs.count(SlabOf(p))) << "a block lies among the slots";
}

} // namespace
} // namespace pawvane
