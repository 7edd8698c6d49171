// The lane-reach check: small tracks whose answer is known (a wall of hazards, a dodge across two
// lanes that only a slow track leaves time for, a charging block that comes early, a weave), and
// every shipped layout at its map's highest speed with the numbers of the built run scene.
#include "data/cat_data_manager.h"
#include "run_fixture.h"
#include "scenes/lane_reach_model.h"
#include "track/lane_reach.h"
#include "track/level_library.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Round numbers close to the run scene's.
LaneReachModel Model(float speed) {
    LaneReachModel m;
    m.laneSpacing = 3;
    m.rowSpacing = 10;
    m.firstRowZ = 5;
    m.chunkLength = 90;
    m.speed = speed;
    m.laneSeconds = 0.15f;
    m.laneShape = [](float f) { return std::sin(1.5707963f * f); };
    m.runnerHalfWidth = m.runnerHalfDepth = 0.6f;
    m.swipeSeconds = 2.0f / 60;
    m.slotHalfWidth = m.slotHalfDepth = 1;
    m.partHalfWidth = m.partHalfDepth = 0.7f;
    m.weaveApproach = 50;
    m.chargeApproach = 100;
    m.weaveAmplitude = 3;
    m.weaveFrequency = 0.5f;
    m.chargeSpeed = 10;
    m.charge2Speed = 18;
    return m;
}

// One layout from lines of "right centre left".
std::vector<LayoutGrid> Track(std::string_view text) {
    return {ParseLayoutGrid(text, 9)};
}

struct Case {
    const char* name;
    const char* layout;
    float speed;
    std::vector<int> failingRows;
};

class LaneReachCases : public ::testing::TestWithParam<Case> {};

TEST_P(LaneReachCases, FindsExactlyTheRowsOutOfReach) {
    const Case& c = GetParam();
    const LaneReachResult result = CheckLaneReach(Model(c.speed), Track(c.layout));
    std::vector<int> failing;
    for (const LaneReachRow& r : result.failures())
        failing.push_back(r.row);
    EXPECT_EQ(failing, c.failingRows);
}

// Rows are 10 apart: at 30 a row passes every 0.33 s, at 100 every 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Tracks, LaneReachCases,
    ::testing::Values(
        Case{"EmptyTrack", "0 0 0\n0 0 0\n", 30, {}},
        Case{"PickupsAreNotInTheWay", "6 7 8\n6 6 6\n", 30, {}},
        Case{"AWallOfThreeHazards", "0 0 0\n1 3 4\n0 0 0\n", 30, {1}},
        // The rows after a wall are checked again from every clear lane.
        Case{"TwoWalls", "1 1 1\n0 0 0\n13 13 13\n", 30, {0, 2}},
        Case{"OneLaneAsideInTime", "0 0 0\n0 1 0\n", 30, {}},
        // Centre blocked in two rows running, the way out on the left then on the right: a dodge
        // across two lanes between rows. The second swipe starts from the centre, where the
        // first aimed, so it takes little more than one lane change: 0.1 s a row leaves time
        // for it, 0.05 s does not.
        Case{"TwoLanesAcrossAtAHundred", "1 0 0\n1 1 0\n0 1 1\n", 100, {}},
        Case{"TwoLanesAcrossAtTwoHundred", "1 0 0\n1 1 0\n0 1 1\n", 200, {2}},
        // A fast charge in the right lane of row 5 closes at 30 + 18 and meets the runner as row
        // 3 passes, whose only free lane is the right one: both rows are where it is hit.
        Case{"AChargeComesEarly", "0 0 0\n0 0 0\n0 0 0\n0 1 1\n0 0 0\n15 0 0\n", 30, {3, 5}},
        Case{"AChargeInItsOwnRowOnly",
             "0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n15 0 0\n",
             30,
             {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LaneReach, AWeaveSweepsTheLanesItCrosses) {
    // A weave starting in the centre lane with the outer lanes blocked: the centre is open only
    // when the weave is away from it as it passes.
    const std::vector<LayoutGrid> track = Track("0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n1 12 1\n");
    bool someSpeedFails = false, someSpeedPasses = false;
    for (float speed = 15; speed <= 35; speed += 1) {
        const bool fails = !CheckLaneReach(Model(speed), track).failures().empty();
        someSpeedFails = someSpeedFails || fails;
        someSpeedPasses = someSpeedPasses || !fails;
    }
    EXPECT_TRUE(someSpeedFails);
    EXPECT_TRUE(someSpeedPasses);
}

TEST(LaneReach, ReportsTheLanesInReachRowByRow) {
    const LaneReachResult r = CheckLaneReach(Model(30), Track("0 0 0\n0 1 1\n1 1 0\n"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[1].lanes, (std::array<bool, 3>{false, false, true})); // right only
    EXPECT_EQ(r.rows[2].lanes, (std::array<bool, 3>{true, false, false})); // then left only
}

// ---- the shipped layouts ------------------------------------------------------------------------

class ShippedLaneReachTest : public testing::RunFixture {};

TEST_F(ShippedLaneReachTest, EveryRowOfEveryMapHasALaneInReachAtItsTopSpeed) {
    Boot();
    SetRelay({0});
    for (int map : {1000, 2000, 3000, 4000}) {
        SCOPED_TRACE("map " + std::to_string(map));
        ASSERT_TRUE(StartRun(map));
        const std::optional<LaneReachModel> model = LaneReachModelOfRunScene();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->speed, TopRunSpeed(*CatDataManager::instance));
        EXPECT_GT(model->speed, GameController::kComboSpeedCap) << "the combo's top speed";
        EXPECT_GT(model->laneSeconds, 0);
        ObstacleManager& om = *ObstacleManager::instance;
        const size_t rows = om.creater_.front()->rowCount();
        std::vector<LayoutGrid> layouts;
        for (int level = 0; const std::string* text = om.LevelText(map + level); ++level)
            layouts.push_back(ParseLayoutGrid(*text, rows));
        ASSERT_GE(layouts.size(), 40u);
        for (const LaneReachRow& r : CheckLaneReach(*model, layouts).failures())
            ADD_FAILURE() << "level " << map + r.layout << " row " << r.row
                          << " has no lane in reach";
    }
}

} // namespace
} // namespace pawvane
