// The runner's health and hazards as a run plays them: the steady drain (not while paused), blows
// and their hit stop, healing up to full health only, the shield's flash, traps with and without
// struggling, holes that even a revive cannot undo, the revive itself, and the skill gauge.
#include "data/cat_data_manager.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "run_fixture.h"

namespace pawvane::testing {
namespace {

// Sends hazards straight to the runner and reads back health, the controller's flags, the track's
// speed and the animator's parameters. Run comes first in every test and waits out the start
// invincibility, as blows would otherwise cost nothing. Timers are then checked by stepping to
// just before and just after the moment they should end, so a change that comes too early fails as
// well as one that comes too late.
class HealthTest : public RunFixture {
protected:
    // A run on the empty track whose start invincibility is over.
    void Run(std::initializer_list<int> relay = {0}) {
        // The relay is set between Boot and StartRun, because the run begins with its first cat.
        // With the default of one cat, a deadly blow ends the run.
        Boot();
        SetRelay(relay);
        ASSERT_TRUE(StartRun());
        ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));
    }
    // Reads anim_ anew on each call, so a test does not hold on to an earlier animator.
    Animator& model() const { return *runner().anim_; }
};

TEST_F(HealthTest, RunningDrainsFourASecondButPauseAndCountdownDoNot) {
    Run();
    const float start = runner().health;
    StepSeconds(10);
    EXPECT_FLOAT_EQ(runner().health, start - 40);
    const float beforePause = runner().health;
    hud().ShowPause();
    EXPECT_TRUE(gc().isPause);
    // Game time stands still here, which is why the countdown after the pause has to run in real
    // time: on game time it would never end.
    EXPECT_FLOAT_EQ(engine->time.timeScale, 0);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(runner().health, beforePause);
    hud().ShowPause(); // resume: the countdown runs in real time
    // At 3.1 s "Go!" is showing but the run is still held; at 3.3 s it is released, with no health
    // lost to the pause or the countdown.
    StepSeconds(3.1);
    EXPECT_TRUE(gc().isPause) << "still counting down";
    EXPECT_EQ(LabelText(HUDEnum::StopCount), "Go!");
    StepSeconds(0.2);
    EXPECT_FALSE(gc().isPause);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1);
    EXPECT_FLOAT_EQ(runner().health, beforePause);
}

struct DrainCase {
    double seconds;
    // Four for each second: 60 s costs 240, 200 s costs 800.
    float cost;
};

class DrainTest : public HealthTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainTest, TheDrainTicksEveryWholeSecondOfRunning) {
    Run();
    // The maximum is raised too, so that health does not stand above it.
    runner().maxHealth = runner().health = 10000; // lives through the longest case
    StepSeconds(GetParam().seconds);
    EXPECT_FLOAT_EQ(runner().health, 10000 - GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Durations, DrainTest,
                         ::testing::Values(DrainCase{1, 4}, DrainCase{10, 40}, DrainCase{60, 240},
                                           DrainCase{200, 800}),
                         [](const auto& p) {
                             // The cast drops the decimals: to_string of a double gives
                             // "10.000000", and a point is not allowed in a test name.
                             return std::to_string(static_cast<int>(p.param.seconds)) + "s";
                         });

TEST_F(HealthTest, ABlowBreaksTheComboStopsTheTrackAndGivesInvincibility) {
    Run();
    // Two dodges give a combo and extra speed to lose, so the reset of both can be seen below.
    gc().AvoidCount(1);
    gc().AvoidCount(1);
    const float health = runner().health;
    runner().CharacterHPChange(-10, false);
    EXPECT_FLOAT_EQ(runner().health, health - 10);
    EXPECT_EQ(gc().avoidCnt, 0);
    EXPECT_TRUE(gc().isCharHit);
    EXPECT_TRUE(model().GetBool("Hit"));
    EXPECT_FLOAT_EQ(map().speed, 0);
    EXPECT_TRUE(gc().isInvincibility);
    EXPECT_EQ(runner().particleBundle[0]->playCount(), 1u);
    runner().CharacterHPChange(-10, false);
    EXPECT_FLOAT_EQ(runner().health, health - 10) << "no second blow while invincible";
    // The hit stop ends before the invincibility does: the track moves again by 0.36 s, while the
    // protection is gone only by 0.36 + 1.7 = 2.06 s.
    StepSeconds(0.36);
    EXPECT_FALSE(gc().isCharHit);
    EXPECT_FALSE(model().GetBool("Hit"));
    EXPECT_FLOAT_EQ(map().speed, gc().mapSpeed) << "back to the base speed";
    StepSeconds(1.7);
    EXPECT_FALSE(gc().isInvincibility);
}

TEST_F(HealthTest, HealingNeverPassesFullHealthAndABlowAtTenKills) {
    Run();
    runner().health = runner().maxHealth - 5;
    runner().CharacterHPChange(30, false);
    EXPECT_FLOAT_EQ(runner().health, runner().maxHealth);
    // Invincibility holds off blows but not healing, and the cap at full health applies there too.
    gc().isInvincibility = true;
    runner().health = runner().maxHealth - 1;
    runner().CharacterHPChange(30, false);
    EXPECT_FLOAT_EQ(runner().health, runner().maxHealth);
    gc().isInvincibility = false;

    // The blow takes exactly what is left, so a health of 0 already counts as dead.
    runner().health = 10;
    runner().CharacterHPChange(-10, false);
    EXPECT_TRUE(gc().isCharDeath);
    EXPECT_FLOAT_EQ(runner().health, 0);
    EXPECT_TRUE(model().GetTrigger("Dead"));
    EXPECT_FALSE(gc().isGameStart) << "no relay cat: the run is over";
}

TEST_F(HealthTest, UnderTheShieldABlowFlashesAndCostsNothingAndADrainTickDoesNotFlash) {
    Run({3});
    // The two flags are set by hand to put the runner under the shield without using the skill.
    gc().isUpScore = true;
    gc().isInvincibility = true;
    const float health = runner().health;
    runner().CharacterHPChange(-10, false);
    EXPECT_FLOAT_EQ(runner().health, health);
    EXPECT_EQ(runner().particleBundle[2]->playCount(), 1u);
    // True marks a tick of the drain. It costs nothing here either, but must not flash, or the
    // shield would flash every second.
    runner().CharacterHPChange(-4, true);
    EXPECT_EQ(runner().particleBundle[2]->playCount(), 1u);
    EXPECT_FLOAT_EQ(runner().health, health);
}

TEST_F(HealthTest, ATrapWithoutStrugglingCostsFifteenAndLetsGoAfterThreeSeconds) {
    Run();
    const float health = runner().health;
    runner().TrapChecker(true, nullptr);
    EXPECT_TRUE(gc().isTrap);
    EXPECT_TRUE(model().GetBool("Trap"));
    EXPECT_TRUE(hud().trapSprites[2]->activeSelf());
    EXPECT_FALSE(hud().trapSprites[0]->activeSelf());
    EXPECT_FLOAT_EQ(map().speed, 0);
    // Five goes at once and ten more by 2.95 s. The drain would have added to the 15 by then, and
    // letting go costs nothing further.
    EXPECT_FLOAT_EQ(runner().health, health - 5);
    StepSeconds(2.95);
    EXPECT_TRUE(gc().isTrap);
    EXPECT_FLOAT_EQ(runner().health, health - 15) << "the drain does not run while trapped";
    StepSeconds(0.1);
    EXPECT_FALSE(gc().isTrap);
    EXPECT_FLOAT_EQ(runner().health, health - 15);
    EXPECT_FLOAT_EQ(map().speed, gc().mapSpeed);
    EXPECT_TRUE(gc().isInvincibility);
    EXPECT_FALSE(hud().trapSprites[2]->activeSelf());
}

TEST_F(HealthTest, TenStrugglesFreeTheRunnerAtOnceAndTheTenthChangesLane) {
    Run();
    const float health = runner().health;
    runner().TrapChecker(true, nullptr);
    StepFrames(1);
    GameObject& left = Named("StruggleLeft");
    // One tap short of ten: the runner is still held and still in its lane, so these taps do not
    // steer.
    for (int i = 0; i < 9; ++i)
        Tap(left);
    EXPECT_TRUE(gc().isTrap);
    EXPECT_EQ(runner().side_, SIDE::Center);
    Tap(left);
    EXPECT_FALSE(gc().isTrap);
    EXPECT_EQ(runner().side_, SIDE::Left);
    // Only the five taken at the start are gone, as the taps freed the runner before the next
    // cost.
    EXPECT_FLOAT_EQ(runner().health, health - 5);
}

// A cat whose health runs out in a trap is let go as it falls, not freed: the escape's
// invincibility and hit delay belong to a cat that runs on, and would blink on the result screen or
// carry over to the revived cat.
TEST_F(HealthTest, ACatThatFallsInATrapIsNotGivenTheEscapesInvincibility) {
    Run();
    // More than the 5 taken at once but less than the 15 a whole trap costs, so the cat falls
    // while still held.
    runner().health = 12;
    runner().TrapChecker(true, nullptr);
    ASSERT_TRUE(StepUntil([this] { return gc().isCharDeath; }, 3));
    EXPECT_FALSE(gc().isGameStart) << "the result";
    EXPECT_FALSE(gc().isTrap);
    EXPECT_FALSE(model().GetBool("Trap"));
    EXPECT_FALSE(hud().trapSprites[2]->activeSelf());
    // Watched for three seconds, so that an escape's effect starting late would show as well.
    for (int second = 0; second < 3; ++second) {
        EXPECT_FALSE(gc().isInvincibility) << "second " << second;
        EXPECT_FLOAT_EQ(map().speed, 0) << "second " << second;
        StepSeconds(1);
    }
}

TEST_F(HealthTest, TheNextCatAfterAFallInATrapHasItsWholeStartInvincibility) {
    Run({0, 2});
    runner().health = 7;
    runner().TrapChecker(true, nullptr);
    ASSERT_TRUE(StepUntil([this] { return gc().isCharDeath; }, 3));
    // Stops on the first step where the new cat is alive and protected, so the 1.9 s and 2.1 s
    // below are measured from its start.
    ASSERT_TRUE(StepUntil([this] { return !gc().isCharDeath && gc().isInvincibility; }, 5))
        << "the next cat starts";
    StepSeconds(1.9);
    EXPECT_TRUE(gc().isInvincibility) << "the start's two seconds, not what was left of the trap's";
    StepSeconds(0.2);
    EXPECT_FALSE(gc().isInvincibility);
}

TEST_F(HealthTest, AHoleEndsTheCatEvenWithItsReviveReady) {
    Run({9}); // cat 9 has the Revive passive
    ASSERT_EQ(gc().PassiveReturn(), PassiveSkill::Revive);
    runner().HoleAction();
    EXPECT_TRUE(gc().isCharHit);
    EXPECT_TRUE(model().GetBool("Trap"));
    // The fall comes half a second after the hole: not yet at 0.45 s, done at 0.55 s.
    StepSeconds(0.45);
    EXPECT_FALSE(gc().isCharDeath);
    StepSeconds(0.1);
    EXPECT_TRUE(gc().isCharDeath);
    EXPECT_FALSE(gc().isGameStart);
}

TEST_F(HealthTest, ReviveBringsTheCatBackOnceWithFiftyHealthAndNoInvincibility) {
    // Cat 0 waits behind cat 9, so a handover in place of the revive would show in the relay
    // count.
    Run({9, 0});
    runner().CharacterHPChange(-10000, false);
    EXPECT_TRUE(gc().isCharDeath);
    EXPECT_EQ(gc().PassiveReturn(), PassiveSkill::None) << "used up";
    EXPECT_EQ(dm().currentRelayCnt, 0) << "no relay";
    StepSeconds(1.95);
    EXPECT_TRUE(gc().isCharDeath);
    // The revive is due 2 s after the fall, and this wait covers 1.95 to 2.05 s.
    ASSERT_TRUE(StepUntil([this] { return !gc().isCharDeath; }, 0.1));
    EXPECT_FLOAT_EQ(runner().health, 50);
    EXPECT_FALSE(gc().isInvincibility);
    EXPECT_FLOAT_EQ(map().speed, gc().mapSpeed);
    // With no invincibility after the revive, this blow lands at once.
    runner().CharacterHPChange(-10000, false);
    EXPECT_TRUE(gc().isPause) << "the second fall hands over to the next cat";
    EXPECT_EQ(dm().currentRelayCnt, 1);
}

TEST_F(HealthTest, TheGaugeFillsInTenStepsAndTheLastStepStopsAtFull) {
    Run();
    const double step = CatDataManager::instance->getCatLevelData(0)->ASkillData;
    // So close to full that a step of more than 5 would pass 100, which makes the exact 100 below
    // a check of the cap.
    runner().skillPoint = 95;
    StepSeconds(step + 0.05);
    EXPECT_FLOAT_EQ(runner().skillPoint, 100);
    EXPECT_TRUE(gc().isSkillOn);
    EXPECT_TRUE(hud().skillObj->activeSelf());
    EXPECT_TRUE(hud().skillPointMax->activeSelf());
    // No filling routine is left running once the gauge is full.
    EXPECT_EQ(runner().skillRoutines(), 0);
}

} // namespace
} // namespace pawvane::testing
