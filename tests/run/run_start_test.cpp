// The start of a run scene: what the controller reads, how the track builds and starts the run,
// the runner's lanes and the swipes that move it.
#include "data/cat_data_manager.h"
#include "platform/animator.h"
#include "platform/mesh_renderer.h"
#include "run/skill_manager.h"
#include "run_fixture.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"
#include "track/road_mover.h"

namespace pawvane::testing {
namespace {

class RunStartTest : public RunFixture {};

TEST_F(RunStartTest, TheTrackStartsTheRunForTheRelayCatOnTheChosenMap) {
    Boot();
    SetRelay({3, 5});
    ASSERT_TRUE(StartRun(1000));
    EXPECT_EQ(gc().charNum, 3);
    EXPECT_EQ(gc().currentStage, 1000);
    EXPECT_FLOAT_EQ(gc().plusScore, 0);
    // The cookie number is the level index plus one, so 1 here stands for index 0; the next test
    // sets index 8 and gets 9.
    EXPECT_EQ(gc().cookieNum, 1);
    const CatLevelData* row = CatDataManager::instance->getCatLevelData(3);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(gc().maxHP, static_cast<float>(row->CatHp));
    EXPECT_FLOAT_EQ(gc().mapSpeed, static_cast<float>(row->CSpeed));
    EXPECT_FLOAT_EQ(map().speed, gc().mapSpeed);
    EXPECT_EQ(gc().skill_->a_Skill, ActiveSkill::Shield);
    EXPECT_FLOAT_EQ(runner().health, gc().maxHP);
    EXPECT_TRUE(gc().isInvincibility) << "every start gives 2 s of invincibility";
    // Four road pieces, 90 units apart: their z positions are 0, 90, 180 and 270.
    ASSERT_EQ(map().roadArray.size(), 4u);
    for (size_t i = 0; i < map().roadArray.size(); ++i)
        EXPECT_FLOAT_EQ(map().roadArray[i]->transform().position().z, 90.0f * i);
    EXPECT_TRUE(runner().saveObj != nullptr) << "the cat's model is on the runner";

    // Just past the 2 s of invincibility, so the flag must have dropped by itself.
    StepSeconds(2.1);
    EXPECT_FALSE(gc().isInvincibility);
}

TEST_F(RunStartTest, CookiesShowThePictureOfThePlayersLevel) {
    Boot();
    dm().MyLevel(8); // level 9
    ASSERT_TRUE(StartRun(1000));
    ASSERT_EQ(gc().cookieNum, 9);
    // The level list is indexed from 0, so level 9 finds its picture at index 8.
    const std::string& expected = dm().LevelDataList.at(8).CookieImg;
    // An empty name would let the comparisons below pass on cookies that never got a picture.
    ASSERT_FALSE(expected.empty());
    int cookies = 0;
    for (const ObstacleCreater* c : ObstacleManager::instance->creater_)
        for (const ObstacleChecker* slot : c->checkersC) {
            // A slot keeps one object per block type, at the type's value minus one.
            const GameObject* cookie = slot->obstacles[static_cast<size_t>(BlockTypes::COOKIE) - 1];
            const MeshRenderer* r = cookie ? cookie->GetComponent<MeshRenderer>() : nullptr;
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->picture, expected);
            ++cookies;
        }
    // Without this count the test would pass on a track with no center slots, where the loops
    // check nothing.
    EXPECT_GT(cookies, 0);
}

TEST_F(RunStartTest, SwipesMoveTheRunnerOneLaneAndStopAtTheEdge) {
    Boot();
    ASSERT_TRUE(StartRun());
    EXPECT_EQ(runner().side_, SIDE::Center);
    // The lane changes within the three frames of the swipe, while the body slides there over
    // time; that is why the position is checked only after a further 0.3 s.
    SwipeLeft();
    EXPECT_EQ(runner().side_, SIDE::Left);
    SwipeLeft();
    EXPECT_EQ(runner().side_, SIDE::Left) << "no lane beyond the left one";
    StepSeconds(0.3);
    EXPECT_NEAR(runner().transform().localPosition.x, -3, 1e-4);
    // Two swipes are needed from the left edge: Left to Center, then Center to Right. Lanes lie 3
    // units apart, at x -3, 0 and 3.
    SwipeRight();
    SwipeRight();
    StepSeconds(0.3);
    EXPECT_EQ(runner().side_, SIDE::Right);
    EXPECT_NEAR(runner().transform().localPosition.x, 3, 1e-4);
}

} // namespace
} // namespace pawvane::testing
