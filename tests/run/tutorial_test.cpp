// The in-run tutorial on a fresh profile: its track, its six instructions at their real-time
// moments, the taps that move the runner, and the way back to the lobby, finished or skipped,
// leaving nothing of its play to the first real run's missions.
#include "run/tutorial_manager.h"
#include "run_fixture.h"
#include "track/obstacle_manager.h"

namespace pawvane::testing {
namespace {

class TutorialTest : public RunFixture {
protected:
    // Looks the manager up on each call, so no pointer outlives a scene change; it may be called
    // only while a tutorial scene is loaded.
    TutorialManager& tm() const { return *engine->FindObjectOfType<TutorialManager>(); }
};

TEST_F(TutorialTest, SixInstructionsPauseTheRunAndTheTapsMoveTheRunner) {
    Boot(/*tutorialDone=*/false);
    ASSERT_TRUE(StartRun(1000));
    EXPECT_TRUE(gc().isTutorial);
    EXPECT_EQ(map().stage, StageSelect::Tutorial);
    EXPECT_TRUE(ObstacleManager::instance->creater_.empty()) << "preset blocks, no builders";
    hud().ShowPause();
    EXPECT_FALSE(gc().isPause) << "no pause in the tutorial";
    SwipeRight();
    EXPECT_EQ(runner().side_, SIDE::Center) << "swipes do not steer in the tutorial";

    GameObject& tap = Named("TapArea");
    // A time scale of 0 is the sign that an instruction is up. Frames still advance the unscaled
    // time, which is why the moments are measured on that clock.
    ASSERT_TRUE(StepUntil([this] { return engine->time.timeScale == 0; }, 4));
    EXPECT_NEAR(engine->time.unscaledTime, 5, 0.1) << "the first instruction 5 s after the start";
    EXPECT_TRUE(tm().step_1->activeSelf());
    Tap(tap);
    EXPECT_EQ(tm().stepCnt, 0) << "taps wait a second";
    // The game stands still here, so this second passes in real time only and the tap is accepted
    // afterwards.
    StepSeconds(1);
    Tap(tap);
    EXPECT_EQ(tm().stepCnt, 1);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1);
    EXPECT_EQ(runner().side_, SIDE::Right);
    Tap(tap);
    EXPECT_EQ(tm().stepCnt, 1) << "no instruction up: the tap is ignored";

    // The waits before instructions 2 to 6, hence the index step - 2. Each is measured from the
    // tap that closed the instruction before.
    const double waits[] = {1.0, 1.7, 1.5, 4.0, 0.3};
    for (int step = 2; step <= 6; ++step) {
        const double from = engine->time.unscaledTime;
        ASSERT_TRUE(StepUntil([this] { return engine->time.timeScale == 0; }, 5));
        EXPECT_NEAR(engine->time.unscaledTime - from, waits[step - 2], 0.1) << step;
        StepSeconds(1);
        Tap(tap);
        EXPECT_EQ(tm().stepCnt, step);
        // The first tap moved the runner to the right lane, and by the third it is back in the
        // center.
        if (step == 3) {
            EXPECT_EQ(runner().side_, SIDE::Center);
        }
    }
    EXPECT_TRUE(prefs->GetBool("InagmeTuto"));
    EXPECT_GT(gc().currentGold, 0) << "the tutorial track pays coins on its line";
    EXPECT_GT(gc().avoidCnt, 0) << "and its obstacles pass beside the runner";
    // The last tap only asks for the lobby; the scene change is seen after one more frame.
    StepFrames(1);
    EXPECT_EQ(engine->activeSceneBuildIndex(), 1);
}

TEST_F(TutorialTest, SkippingMarksItDoneAndTheNextRunIsARealOne) {
    Boot(false);
    ASSERT_TRUE(StartRun(1000));
    Tap(Named("SkipButton"));
    EXPECT_TRUE(prefs->GetBool("InagmeTuto"));
    StepFrames(1);
    EXPECT_EQ(engine->activeSceneBuildIndex(), 1);
    ASSERT_TRUE(StartRun(1000));
    EXPECT_FALSE(gc().isTutorial);
    // A real run has its four builders, where the tutorial track has none.
    EXPECT_EQ(ObstacleManager::instance->creater_.size(), 4u);
}

// The cumulative missions fed by the dodge and destroy totals on the way back to the lobby.
constexpr int kDestroyMissions[] = {13, 14, 15};
constexpr int kAvoidMissions[] = {16, 17, 18};
// The daily mission fed by a run's gold at its end.
constexpr int kDailyGold = 2;

TEST_F(TutorialTest, ItsDodgesAndCoinsCountForNoMissionOfTheFirstRealRun) {
    Boot(false);
    ASSERT_TRUE(StartRun(1000));
    // The instructions one by one (five of six) until the tutorial's obstacles have passed.
    for (int step = 1; step <= 5 && dm().avoidTotal == 0; ++step) {
        ASSERT_TRUE(StepUntil([this] { return engine->time.timeScale == 0; }, 6)) << step;
        StepSeconds(1);
        Tap(Named("TapArea"));
    }
    ASSERT_GT(dm().avoidTotal, 0);
    ASSERT_GT(gc().currentGold, 0) << "and its coins taken";
    Tap(Named("SkipButton"));
    EXPECT_EQ(dm().avoidTotal, 0);
    EXPECT_EQ(dm().destroyObsTotal, 0);
    EXPECT_EQ(dm().currentSkillCnt, 0);
    StepFrames(1);
    ASSERT_EQ(engine->activeSceneBuildIndex(), 1);

    ASSERT_TRUE(StartRun()); // the first real run: nothing dodged, nothing smashed
    GiveUp();
    StepSeconds(1);
    Tap(Named("LobbyButton"));
    StepSeconds(1.1);
    ASSERT_EQ(engine->activeSceneBuildIndex(), 1);
    for (int mission : kDestroyMissions)
        EXPECT_EQ(MissionCount(mission), 0) << "mission " << mission;
    for (int mission : kAvoidMissions)
        EXPECT_EQ(MissionCount(mission), 0) << "mission " << mission;
    EXPECT_EQ(dm().getUserStateListData(DataListType::dailyCount, kDailyGold), 0)
        << "the tutorial's coins stayed in the tutorial";
}

} // namespace
} // namespace pawvane::testing
