// A whole run played from the desktop's keyboard alone: Return starts it from the lobby, the
// arrows move the cat and fire its skill, Escape pauses (and does nothing more while paused),
// Return resumes, and Return leaves the result for the lobby. Also the pause given up by the
// arrows' focus, the tutorial's taps by key, and the lobby's map choice by the focus.
#include "platform/ui/ui_input_system.h"
#include "run_fixture.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class KeyboardPlayTest : public RunFixture {
protected:
    // Presses and releases a key (two frames).
    void Key(KeyCode key) {
        engine->input.QueueKey(key, true);
        StepFrames(1);
        engine->input.QueueKey(key, false);
        StepFrames(1);
    }
    int Scene() const { return engine->activeSceneBuildIndex(); }
    std::string Focused() const {
        const GameObject* f = UIInputSystem::Of(*engine)->focused();
        return f ? f->name : "none";
    }
};

TEST_F(KeyboardPlayTest, AWholeRunAndItsResultWithKeysOnly) {
    Boot();
    SetRelay({0});
    dm().MyGold(10);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(2);
    ASSERT_EQ(Scene(), 1);
    const int plays = dm().GameCount();
    Key(KeyCode::Return); // the lobby's start
    ASSERT_TRUE(StepUntil(
        [] { return GameController::instance && GameController::instance->isGameStart; }, 5));
    EXPECT_EQ(dm().GameCount(), plays + 1);
    ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));

    Key(KeyCode::RightArrow);
    EXPECT_EQ(runner().side_, SIDE::Right);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(runner().side_, SIDE::Left);
    ASSERT_TRUE(StepUntil([this] { return gc().isSkillOn; }, 60)) << "the gauge fills as it runs";
    Key(KeyCode::UpArrow);
    EXPECT_EQ(dm().currentSkillCnt, 1) << "the skill fired";
    ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility && !gc().isSkillOn; }, 15));

    Key(KeyCode::Escape);
    EXPECT_TRUE(gc().isPause);
    StepSeconds(0.5); // the popup slides in, in real time
    Key(KeyCode::Escape);
    EXPECT_EQ(hud().countdownsRunning(), 0) << "Escape does nothing while paused";
    Key(KeyCode::Return); // the popup's resume
    EXPECT_EQ(hud().countdownsRunning(), 1);
    StepSeconds(3.3);
    EXPECT_FALSE(gc().isPause);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1);

    // The only cat runs on, its health draining and its blows counting, until it falls: the result.
    ASSERT_TRUE(StepUntil([this] { return !gc().isGameStart; }, 300));
    const int runGold = gc().currentGold;
    EXPECT_GT(runGold, 0) << "coins on the way";
    StepSeconds(1);
    Key(KeyCode::Space); // the result's button; Space is also a swipe up, which counts no more
    EXPECT_EQ(dm().MyGold(), 10 + runGold);
    StepSeconds(1.1);
    EXPECT_EQ(Scene(), 1) << "back in the lobby";
}

TEST_F(KeyboardPlayTest, ThePauseIsGivenUpWithTheKeysAndThePlayingHudTakesNoFocus) {
    Boot();
    SetRelay({0});
    ASSERT_TRUE(StartRun());
    Key(KeyCode::LeftArrow);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "none") << "while the run plays the arrows are swipes only";
    Key(KeyCode::Escape);
    ASSERT_TRUE(gc().isPause);
    StepSeconds(0.5); // the popup slides in, in real time
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "ResumeButton") << "the popup's default first";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "GiveUpButton");
    Key(KeyCode::UpArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_FALSE(gc().isGameStart) << "given up: the result";
    EXPECT_EQ(hud().countdownsRunning(), 0) << "not resumed";
}

TEST_F(KeyboardPlayTest, ReturnTapsThroughTheTutorialAndTheFocusCannotStartALockedMap) {
    Boot(false); // the in-run tutorial is still to come
    ASSERT_TRUE(StartRun(1000));
    ASSERT_TRUE(gc().isTutorial);
    const double start = engine->time.unscaledTime;
    // Tutorial steps wait for taps: Return gives them as a finger would.
    ASSERT_TRUE(StepUntil(
        [this] {
            Key(KeyCode::Return);
            return Scene() == 1;
        },
        120))
        << "the tutorial ends in the lobby";
    EXPECT_TRUE(prefs->GetBool("InagmeTuto"));
    EXPECT_GT(engine->time.unscaledTime - start, 10) << "played through, not skipped";

    StepSeconds(0.6); // the lobby fills its screens
    // The arrows move the focus: Up lands on Start, Up again reaches the next-map arrow, and
    // Return there shows the next map, which is locked.
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "NextMap");
    Key(KeyCode::Return);
    EXPECT_EQ(dm().MapNum(), 2000);
    // The locked map's start takes no focus: Down passes over it to the leaderboard's entry
    // beside it.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "LeaderboardButton");
    // Up to the arrows again, over to the previous-map one, and back to the Forest.
    Key(KeyCode::UpArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "PreviousMap");
    Key(KeyCode::Return);
    EXPECT_EQ(dm().MapNum(), 1000);
    EXPECT_EQ(Scene(), 1);
}

} // namespace
} // namespace pawvane::testing
