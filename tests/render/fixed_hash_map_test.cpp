#include "render/fixed_hash_map.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

// Keys that share their home slot (they differ only above the bits the hash keeps) probe past
// each other, wrap round the end of the slots, and the map refuses a key once it is three
// quarters full instead of growing; cleared, it takes keys again.
TEST(FixedHashMap, ProbesPastCollisionsAndRefusesRatherThanGrows) {
    FixedHashMap<int> map(16);
    std::vector<uint64_t> keys;
    for (uint64_t i = 0; i < 12; ++i)
        keys.push_back(i << 60 | 7); // the same low bits: many land on one slot
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_NE(nullptr, map.Add(keys[i], static_cast<int>(i))) << i;
    EXPECT_EQ(12u, map.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const int* v = map.Find(keys[i]);
        ASSERT_NE(nullptr, v) << i;
        EXPECT_EQ(static_cast<int>(i), *v);
    }
    EXPECT_EQ(nullptr, map.Find(99));
    EXPECT_EQ(nullptr, map.Add(99, 0)) << "a full map must refuse, not grow";
    EXPECT_EQ(nullptr, map.Add(keys[0], 5)) << "a key it holds is not added twice";
    map.Clear();
    EXPECT_EQ(0u, map.size());
    EXPECT_EQ(nullptr, map.Find(keys[3]));
    ASSERT_NE(nullptr, map.Add(keys[3], 42));
    EXPECT_EQ(42, *map.Find(keys[3]));
}

} // namespace
} // namespace pawvane::render
