// Every shipped layout file against the format and the promises of the track's content: values
// 0..15 in rows within a chunk's row count, a lane without a hazard in every row that a runner can
// reach from the row before, rising difficulty, health along the way, a portal at each map's end.
#include "platform/resources.h"
#include "scenes/main_scene.h"
#include "track/block_types.h"
#include "track/layout_reader.h"
#include "track/level_library.h"

#include <array>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using Grid = std::vector<std::array<int, 3>>; // rows of right, centre, left

bool IsHazard(int v) {
    const auto t = static_cast<BlockTypes>(v);
    return v != 0 && !IsPickup(t) && t != BlockTypes::PORTAL;
}

class ShippedLayoutsTest : public ::testing::TestWithParam<int> {
protected:
    static Resources& resources() {
        static Resources r{Resources::DefaultAssetsDir()};
        return r;
    }
    // The map's layouts, checked line by line for the exact written format.
    std::vector<Grid> Load(int map) {
        std::vector<Grid> layouts;
        for (int n = 0;; ++n) {
            const auto text = resources().LoadText(LevelResourceName(map + n));
            if (!text) break;
            Grid grid;
            std::istringstream lines(*text);
            std::string line;
            while (std::getline(lines, line)) {
                SCOPED_TRACE(LevelResourceName(map + n) + ": \"" + line + "\"");
                const LayoutRow row = ParseLayoutLine(line);
                EXPECT_TRUE(row.valid);
                std::ostringstream again;
                again << row.lanes[0] << ' ' << row.lanes[1] << ' ' << row.lanes[2];
                EXPECT_EQ(again.str(), line) << "three numbers, one space apart";
                grid.push_back(row.lanes);
            }
            EXPECT_LE(grid.size(), static_cast<size_t>(main_scene::kRowsPerChunk))
                << LevelResourceName(map + n);
            layouts.push_back(std::move(grid));
        }
        return layouts;
    }
};

TEST_P(ShippedLayoutsTest, AreManyAndWellFormedAndEndInThePortal) {
    const std::vector<Grid> layouts = Load(GetParam());
    ASSERT_GE(layouts.size(), 40u);
    int portals = 0;
    for (size_t n = 0; n < layouts.size(); ++n)
        for (const auto& row : layouts[n])
            for (int v : row)
                if (v == static_cast<int>(BlockTypes::PORTAL)) {
                    ++portals;
                    EXPECT_EQ(n, layouts.size() - 1) << "the portal ends the map";
                }
    EXPECT_EQ(portals, 1);
}

TEST_P(ShippedLayoutsTest, EveryRowHasAFreeLaneReachableFromTheRowBefore) {
    const std::vector<Grid> layouts = Load(GetParam());
    std::array<bool, 3> reachable{true, true, true}; // (left/centre/right in file order)
    for (size_t n = 0; n < layouts.size(); ++n) {
        for (size_t r = 0; r < layouts[n].size(); ++r) {
            const auto& row = layouts[n][r];
            std::array<bool, 3> next{};
            bool any = false;
            for (int lane = 0; lane < 3; ++lane) {
                const bool near = reachable[static_cast<size_t>(lane)] ||
                                  (lane > 0 && reachable[static_cast<size_t>(lane - 1)]) ||
                                  (lane < 2 && reachable[static_cast<size_t>(lane + 1)]);
                next[static_cast<size_t>(lane)] = near && !IsHazard(row[static_cast<size_t>(lane)]);
                any = any || next[static_cast<size_t>(lane)];
            }
            EXPECT_TRUE(any) << "layout " << GetParam() + static_cast<int>(n) << " row " << r;
            if (any) reachable = next;
            // A hole or a weaving hazard is alone in its row.
            int hazards = 0;
            bool lonely = false;
            for (int v : row) {
                hazards += IsHazard(v);
                lonely = lonely || v == static_cast<int>(BlockTypes::HOLE) ||
                         v == static_cast<int>(BlockTypes::ZIGZAG);
            }
            if (lonely) {
                EXPECT_EQ(hazards, 1) << "layout " << GetParam() + static_cast<int>(n);
            }
        }
        // The last lane state carries into the next chunk's first row.
    }
}

TEST_P(ShippedLayoutsTest, DifficultyRisesAndHealthComesAlongTheWay) {
    const std::vector<Grid> layouts = Load(GetParam());
    const size_t half = layouts.size() / 2;
    int early = 0, late = 0;
    size_t sinceHealth = 0;
    for (size_t n = 0; n < layouts.size(); ++n) {
        bool health = false;
        for (const auto& row : layouts[n])
            for (int v : row) {
                (n < half ? early : late) += IsHazard(v);
                health = health || v == static_cast<int>(BlockTypes::HEALTH);
            }
        sinceHealth = health ? 0 : sinceHealth + 1;
        EXPECT_LE(sinceHealth, 3u)
            << "no health for long before layout " << GetParam() + static_cast<int>(n);
    }
    EXPECT_GT(late, early * 3 / 2) << "the second half is clearly harder";
    ASSERT_FALSE(layouts.front().empty());
    const std::array<int, 3> empty{0, 0, 0};
    EXPECT_EQ(layouts.front()[0], empty) << "the runner starts on an empty row";
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedLayoutsTest, ::testing::Values(1000, 2000, 3000, 4000),
                         [](const auto& p) { return "Map" + std::to_string(p.param); });

} // namespace
} // namespace pawvane
