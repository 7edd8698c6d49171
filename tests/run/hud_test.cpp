// The HUD as a run plays it: pause and its real-time countdown (also pressed twice), the notice
// pool, the speedometer's end stop, the result with its exact gold bonus, giving up from the
// pause popup, the best score and "New record!" exactly when the run beats the stored best, and
// the way back to the lobby with the profile written in its order; the player's button size and
// left-handed layout.
#include "object_path.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/ui/label.h"
#include "run/counting_bundle_set.h"
#include "run/result_manager.h"
#include "run_fixture.h"
#include "ui_driver.h"

namespace pawvane::testing {
namespace {

// Plays scripted runs and compares the HUD's labels, widgets and flags with the game state behind
// them. Run() boots, picks the relay cats and starts the run; a test then feeds events straight
// into the game controller, the runner or the HUD, or taps named buttons, and steps frames past
// the timed part. The countdown and the pause popup go by real time, so they advance even with the
// time scale at 0. Settings that shape the HUD are written before the start.
class HudTest : public RunFixture {
protected:
    // The relay is set between boot and start, and defaults to cat 0 alone. A failed ASSERT here
    // returns from this helper and not from the test that called it.
    void Run(std::initializer_list<int> relay = {0}) {
        Boot();
        SetRelay(relay);
        ASSERT_TRUE(StartRun());
    }
    // Steps frames of real time while the game clock may stand still.
    void StepReal(double seconds) { StepSeconds(seconds); }
};

TEST_F(HudTest, PauseStopsGameTimeAndASecondPressDuringTheCountdownStartsASecondOne) {
    Run();
    Tap(Named("PauseButton"));
    EXPECT_TRUE(gc().isPause);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 0);
    const double gameTime = engine->time.time;
    StepReal(2);
    EXPECT_DOUBLE_EQ(engine->time.time, gameTime);
    Tap(Named("ResumeButton"));
    EXPECT_EQ(LabelText(HUDEnum::StopCount), "3");
    StepReal(1);
    EXPECT_EQ(LabelText(HUDEnum::StopCount), "2");
    hud().ShowPause(); // pause pressed again while counting down
    EXPECT_EQ(hud().countdownsRunning(), 2);
    EXPECT_TRUE(gc().isPause);
    // The first countdown is now 1 + 2.25 = 3.25 s old and past its three seconds, while the
    // second, begun 1 s later, is at 2.25 s. The next 1.2 s takes that one to 3.45 s and ends it
    // too.
    StepReal(2.25);
    EXPECT_FALSE(gc().isPause) << "play resumes when the first countdown ends";
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1);
    EXPECT_EQ(hud().countdownsRunning(), 1) << "the second goes on writing the label";
    StepReal(1.2);
    EXPECT_EQ(hud().countdownsRunning(), 0);
}

// The pause stands where the layout puts it: a tap on the other side does nothing, a tap on its
// place pauses. The skill and struggle buttons take the chosen size, from the edges they stand
// on; the struggle buttons keep their sides, which are their directions.
struct ReachCase {
    int buttonSize;
    bool leftHanded;
};

class HudReachTest : public HudTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(HudReachTest, ButtonsStandWhereTheLayoutPutsThemAtTheChosenSize) {
    const ReachCase& c = GetParam();
    ASSERT_TRUE(engine->settings().Set(Setting::ButtonSize, c.buttonSize));
    ASSERT_TRUE(engine->settings().Set(Setting::LeftHanded, c.leftHanded ? 1 : 0));
    Run();
    const float scale = static_cast<float>(c.buttonSize) / 100;
    hud().SetSkillBtn(true);
    const Rect skill = hud().skillObj->GetComponent<Widget>()->worldRect();
    EXPECT_FLOAT_EQ(skill.width(), 200 * scale);
    EXPECT_FLOAT_EQ(skill.yMin, -600) << "it grows up from its bottom edge";
    hud().SetTraps(true);
    for (const bool left : {true, false}) {
        const char* name = left ? "TrapControls/StruggleLeft" : "TrapControls/StruggleRight";
        const Rect r = ObjectAt(hud().gameObject(), name).GetComponent<Widget>()->worldRect();
        EXPECT_FLOAT_EQ(r.width(), 220 * scale) << name;
        // The outer edges stay 310 from the middle and the buttons grow inward: at size 140 they
        // are 220 * 1.4 = 308 wide, so the left one spans -310 to -2 and the right one 2 to 310,
        // still apart.
        EXPECT_FLOAT_EQ(left ? r.xMin : r.xMax, left ? -310 : 310) << name << ": its outer edge";
        EXPECT_FLOAT_EQ(r.yMin, -400) << name << ": its bottom";
    }
    hud().SetTraps(false);
    StepFrames(1);

    // The empty side is tried first, because once the real button has paused the run, isPause
    // could no longer show that the other press did nothing.
    const float pauseX = c.leftHanded ? -300 : 300;
    UIDriver ui(*engine);
    ui.PressAt({-pauseX, 590});
    ui.Release();
    EXPECT_FALSE(gc().isPause) << "nothing on the other side";
    ui.PressAt({pauseX, 590});
    ui.Release();
    EXPECT_TRUE(gc().isPause) << "the pause on the " << (c.leftHanded ? "left" : "right");
}

INSTANTIATE_TEST_SUITE_P(Layouts, HudReachTest,
                         ::testing::Values(ReachCase{100, false}, ReachCase{120, false},
                                           ReachCase{140, true}));

TEST_F(HudTest, EscapePausesOnlyWhileTheRunAcceptsInputAndTheSystemPausePausesToo) {
    Run();
    // Setting the hit flag by hand closes the run to input, so Escape, pressed and released on
    // separate frames, must leave it unpaused.
    gc().isCharHit = true;
    engine->input.QueueKey(KeyCode::Escape, true);
    StepFrames(1);
    engine->input.QueueKey(KeyCode::Escape, false);
    StepFrames(1);
    EXPECT_FALSE(gc().isPause);
    gc().isCharHit = false;
    engine->SendApplicationPause(true);
    EXPECT_TRUE(gc().isPause);
}

TEST_F(HudTest, WithEveryNoticeBusyAGainShowsNothingButStillCounts) {
    Run();
    // Six gains take the pool's six notices. The seventh finds none free, so the total goes on to
    // 6 * 1 + 5 = 11 while the first notice keeps its "+ 1".
    for (int i = 0; i < 6; ++i)
        gc().UserGold(1);
    int busy = 0;
    for (const CountingBundleSet* n : hud().countBundle)
        busy += n->isPlay;
    EXPECT_EQ(busy, 6);
    gc().UserGold(5);
    EXPECT_EQ(gc().currentGold, 11);
    EXPECT_EQ(LabelText(HUDEnum::Gold), "11");
    EXPECT_EQ(hud().countBundle[0]->label_->text, "+ 1");
    StepSeconds(1);
    for (const CountingBundleSet* n : hud().countBundle)
        EXPECT_FALSE(n->isPlay) << "free again when its tweens end";
}

TEST_F(HudTest, TheNeedleStopsAtItsEndButTheLabelShowsTheWholeSpeed) {
    Run();
    // The needle turns -2.5 degrees per unit of speed: 20 gives -50, 100 would give -250 and is
    // held at -223, and 89.1 gives -222.75, just short of the stop. The second turn starts from
    // the first one's target, hence the -50 in from.
    hud().SetSpeedRot(20);
    EXPECT_FLOAT_EQ(hud().speedRot->to.z, -50);
    hud().SetSpeedRot(100);
    EXPECT_FLOAT_EQ(hud().speedRot->from.z, -50);
    EXPECT_FLOAT_EQ(hud().speedRot->to.z, -223);
    EXPECT_EQ(LabelText(HUDEnum::MaxSpeed), "100");
    hud().SetSpeedRot(89.1f);
    EXPECT_FLOAT_EQ(hud().speedRot->to.z, 89.1f * -2.5f);
}

TEST_F(HudTest, TheResultPaysTheExactGoldBonusAndTheWayBackWritesTheProfile) {
    Boot();
    dm().MyLevel(5); // level 6: a 10 % gold bonus
    ASSERT_EQ(dm().getCurLevelData(6)->GoldBonus, 10);
    dm().MyGold(40);
    SetRelay({0, 2});
    ASSERT_TRUE(StartRun());
    gc().UserGold(60);
    gc().AvoidCount(1);
    gc().DestroyObs();
    // Damage counts for nothing during invincibility, so the blow waits until the protection at
    // the start has run out; the same wait precedes the second cat's fall.
    StepUntil([this] { return !gc().isInvincibility; }, 3);
    runner().CharacterHPChange(-10000, false); // the first cat falls: relay
    ASSERT_TRUE(StepUntil([this] { return gc().charNum == 2 && !gc().isCharDeath; }, 4));
    gc().UserGold(40);
    gc().keyScoreCnt = 2;
    StepUntil([this] { return !gc().isInvincibility; }, 3);
    runner().CharacterHPChange(-10000, false);
    EXPECT_FALSE(gc().isGameStart);
    EXPECT_EQ(gc().currentGold, 110) << "100 and exactly 10 %";
    EXPECT_EQ(hud().resultManager_->labels_[0]->text, "+10%");
    EXPECT_TRUE(hud().resultManager_->sliceEffect[0]->activeSelf());
    EXPECT_TRUE(hud().resultManager_->sliceEffect[1]->activeSelf());
    EXPECT_FALSE(hud().resultManager_->sliceEffect[2]->activeSelf());
    EXPECT_FALSE(hud().resultManager_->getBtn[0]->activeSelf());
    EXPECT_EQ(dm().MyGold(), 40) << "gold reaches the profile only on the way back";
    StepSeconds(1);

    Tap(Named("LobbyButton"));
    // The first press has paid 40 + 110 = 150; paying twice would make it 260.
    Tap(Named("LobbyButton")); // a second press adds nothing
    EXPECT_EQ(dm().MyGold(), 150);
    EXPECT_EQ(dm().avoidTotal, 1) << "cleared one second later";
    // The totals outlive the press by a second and are then cleared; the extra 0.05 s carries the
    // clock past that moment. The scene is checked one frame further on.
    StepSeconds(1.05);
    EXPECT_EQ(dm().currentRelayCnt, 0);
    EXPECT_EQ(dm().avoidTotal, 0);
    EXPECT_EQ(dm().destroyObsTotal, 0);
    EXPECT_FALSE(dm().isNext);
    StepFrames(1);
    EXPECT_EQ(engine->activeSceneBuildIndex(), 1);
    EXPECT_EQ(prefs->GetInt("MyGold"), 150);
}

TEST_F(HudTest, GivingUpFromThePausePopupEndsTheRunThroughTheResult) {
    Run();
    gc().UserGold(3);
    hud().ShowPause();
    StepSeconds(0.5); // the popup slides in, in real time
    Tap(Named("GiveUpButton"));
    // Giving up ends the run without a countdown and also lifts the pause, so the time scale is
    // back at 1 for the result.
    EXPECT_FALSE(gc().isGameStart);
    EXPECT_FALSE(gc().isPause);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1);
    StepSeconds(1);
    EXPECT_NEAR(hud().resultPop->transform().localPosition.y, 0, 1e-3) << "the result is in";
    Tap(Named("LobbyButton"));
    StepSeconds(1.1);
    EXPECT_EQ(engine->activeSceneBuildIndex(), 1);
    EXPECT_EQ(dm().MyGold(), 3);
}

struct RecordCase {
    const char* name;
    int storedBest;
    int score;
    bool record;
    const char* best; // what the panel shows
};

class ResultRecordTest : public HudTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ResultRecordTest, NewRecordShowsExactlyWhenTheScoreBeatsTheStoredBest) {
    const RecordCase& c = GetParam();
    Run();
    dm().BestScore(c.storedBest);
    gc().UpScore(static_cast<float>(c.score));
    GameObject& record = *hud().resultManager_->newRecord;
    EXPECT_FALSE(record.activeSelf()) << "hidden until the result";
    GiveUp();
    EXPECT_EQ(record.activeSelf(), c.record);
    EXPECT_EQ(hud().resultManager_->bestLabel->text, c.best);
    EXPECT_EQ(dm().BestScore(), std::max(c.storedBest, c.score));
}

// The cases sit on the edges of a strict comparison: 12001 over 12000 is a record, 12000 over
// 12000 is not, and neither is 0 on a profile whose best is 0.
INSTANTIATE_TEST_SUITE_P(Scores, ResultRecordTest,
                         ::testing::Values(RecordCase{"FirstRunScores", 0, 1500, true, "1,500"},
                                           RecordCase{"FirstRunWithoutScore", 0, 0, false, "0"},
                                           RecordCase{"Beaten", 12000, 12001, true, "12,001"},
                                           RecordCase{"EqualledIsNoRecord", 12000, 12000, false,
                                                      "12,000"},
                                           RecordCase{"Short", 12000, 800, false, "12,000"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Here the best comes from a played run instead of being set by hand: the first run stores 5000,
// and the second, with 4000, must be measured against that.
TEST_F(HudTest, ASecondRunOnlyBeatsTheBestTheFirstOneSet) {
    Run();
    gc().UpScore(5000);
    GiveUp();
    EXPECT_TRUE(hud().resultManager_->newRecord->activeSelf());
    StepSeconds(1);
    Tap(Named("LobbyButton"));
    StepSeconds(1.1);
    ASSERT_TRUE(StartRun());
    gc().UpScore(4000);
    GiveUp();
    EXPECT_FALSE(hud().resultManager_->newRecord->activeSelf());
    EXPECT_EQ(hud().resultManager_->bestLabel->text, "5,000");
}

} // namespace
} // namespace pawvane::testing
