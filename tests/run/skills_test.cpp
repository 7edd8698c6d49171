// The cat skills as a run plays them: firing only when ready and touchable, the lasting skills
// with their 7 s on a full gauge and their ends, the one-shots, the leap, the yoga cat's banner,
// and a lasting skill or a leap cut short by giving the run up.
#include "platform/animator.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_position.h"
#include "run/skill_manager.h"
#include "run_fixture.h"
#include "shell/custom_ui_localize.h"
#include "run/projectile_mover.h"

namespace pawvane::testing {
namespace {

// Drives cats by index through short runs and checks what their skills do to the runner, the
// speed, the HUD and the gauge. Run() starts with one cat and waits until the starting
// invincibility is over, so that later protection must come from the skill. Ready() fills the
// gauge; a swipe up, a tap on the skill button or a direct call then fires it, and the test steps
// past the moments that matter. The lasting skills run for 7 s of draining gauge, with 2 s more of
// invincibility after it.
class SkillTest : public RunFixture {
protected:
    void Run(int cat) {
        Boot();
        SetRelay({cat});
        ASSERT_TRUE(StartRun());
        ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));
    }
    // A full gauge: the last step of the fill, which then ends.
    void Ready() {
        // The gauge is set just short of full and the runner's own routine takes the last step, so
        // the flag is raised by the game itself and no fill is left running beside the skill.
        runner().skillPoint = 95;
        ASSERT_TRUE(StepUntil([this] { return gc().isSkillOn; }, 2.5));
    }
    Animator& model() const { return *runner().anim_; }
};

TEST_F(SkillTest, ASkillFiresOnlyWhenReadyAndTheRunAcceptsInput) {
    Run(0);
    SwipeUp();
    EXPECT_EQ(dm().currentSkillCnt, 0) << "not ready";
    Ready();
    // The same swipe is refused while the hit flag is up and accepted once it is cleared, with no
    // refill between: a refused swipe costs nothing.
    gc().isCharHit = true;
    SwipeUp();
    EXPECT_EQ(dm().currentSkillCnt, 0) << "not during a hit stop";
    gc().isCharHit = false;
    SwipeUp();
    EXPECT_EQ(dm().currentSkillCnt, 1);
    EXPECT_FALSE(gc().isSkillOn);
    EXPECT_TRUE(gc().isInvincibility);
}

TEST_F(SkillTest, ADashLastsSevenSecondsInvincibleAndEndsWithTwoMore) {
    Run(0);
    Ready();
    Tap(*hud().skillObj); // the skill button
    EXPECT_EQ(dm().currentSkillCnt, 1);
    EXPECT_TRUE(model().GetBool("LoopAnim"));
    ASSERT_NE(runner().cartAnim_, nullptr);
    EXPECT_TRUE(runner().cartAnim_->GetBool("LoopAnim"));
    EXPECT_EQ(runner().camPos->to, runner().camChar) << "the close action view";
    EXPECT_EQ(hud().skillLocalize->key, "ActiveSkill_Dash_Ingame");
    // 6.9 s is still inside the skill; 0.3 s more makes 7.2, past the seven waits and their frame
    // rounding. Another 2 s makes 9.2, past the protection that follows, which ends a little after
    // 9.
    StepSeconds(6.9);
    EXPECT_TRUE(gc().isInvincibility);
    EXPECT_TRUE(model().GetBool("LoopAnim"));
    StepSeconds(0.3); // seven 1 s waits, each ending on a frame
    EXPECT_FALSE(model().GetBool("LoopAnim")) << "the gauge ran dry after 7 s";
    EXPECT_FALSE(runner().cartAnim_->GetBool("LoopAnim"));
    EXPECT_FLOAT_EQ(runner().skillPoint, 0);
    EXPECT_TRUE(gc().isInvincibility) << "and 2 s of invincibility follow";
    StepSeconds(2);
    EXPECT_FALSE(gc().isInvincibility);
    EXPECT_GE(runner().skillRoutines(), 1) << "the gauge fills again";
}

TEST_F(SkillTest, ASuperDashRunsAtFiftyAndEndsAtTheResumeSpeed) {
    Run(6);
    gc().AvoidCount(1);
    gc().AvoidCount(1);
    // The speed after two dodges is what the dash must give back. It is checked on firing, at 0.5
    // s when the boost to 50 has come, and at 0.5 + 6.8 = 7.3 s, just after the end.
    const float combo = map().speed;
    Ready();
    SwipeUp();
    EXPECT_FLOAT_EQ(map().speed, combo) << "the resume speed for the first half second";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(map().speed, 50);
    EXPECT_EQ(LabelText(HUDEnum::MaxSpeed), "50");
    StepSeconds(6.8);
    EXPECT_FLOAT_EQ(map().speed, combo) << "the combo speed, since the combo runs on";
}

TEST_F(SkillTest, AGhostChangesTheLookAndBackAtTheEnd) {
    Run(7);
    Ready();
    SwipeUp();
    MeshRenderer& body = *runner().tweenC->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(body.material, runner().ghostMat[1]);
    EXPECT_EQ(runner().ghostCnt, 0);
    StepSeconds(7.2);
    EXPECT_EQ(body.material, runner().ghostMat[0]);
}

TEST_F(SkillTest, TheHealIsAOneShotThatEndsInvincibilityAtOnce) {
    Run(2);
    Ready();
    // Set after Ready(), whose wait lets health drain. The heal then adds 10 at the moment of
    // firing, from 40 to 50.
    runner().health = 40;
    gc().SetActiveSkill();
    EXPECT_NEAR(runner().health, 50, 0.01);
    EXPECT_FALSE(gc().isInvincibility);
    EXPECT_FLOAT_EQ(runner().skillPoint, 0);
    // The one-shot finishes inside the call that fires it, so its start trigger is the newest
    // entry in the history.
    EXPECT_EQ(model().triggerHistory().back(), "SkillStart") << "the end comes before the start";
    EXPECT_EQ(runner().skillRoutines(), 1) << "one fill runs again";
}

TEST_F(SkillTest, TheShieldShowsItsBubbleScoresBlowsAndLeavesTwoSecondsOfInvincibility) {
    Run(3);
    Ready();
    SwipeUp();
    EXPECT_TRUE(gc().isUpScore);
    EXPECT_FALSE(runner().charShield->activeSelf());
    StepSeconds(0.55);
    EXPECT_TRUE(runner().charShield->activeSelf()) << "pops up after 0.5 s";
    // No frame runs between this reading and the check, so ordinary draining cannot blur the
    // result: the blow of 10 must take nothing.
    const float health = runner().health;
    runner().CharacterHPChange(-10, false);
    EXPECT_FLOAT_EQ(runner().health, health);
    // This reaches 0.55 + 6.8 = 7.35 s: the bubble is gone, yet the 2 s of protection after it
    // still runs.
    StepSeconds(6.8);
    EXPECT_FALSE(gc().isUpScore);
    EXPECT_FALSE(runner().charShield->activeSelf());
    EXPECT_TRUE(gc().isInvincibility);
}

TEST_F(SkillTest, AJumpCatIsAlwaysReadyButLeapsAgainOnlyAfterLanding) {
    Run(1);
    // There is no Ready() before this check: the jump cat's flag is up without waiting for a
    // gauge.
    EXPECT_TRUE(gc().isSkillOn);
    SwipeUp();
    EXPECT_TRUE(runner().isJumping);
    EXPECT_EQ(dm().currentSkillCnt, 1);
    StepSeconds(0.2);
    EXPECT_GT(runner().transform().position().y, 1) << "in the air";
    SwipeUp();
    EXPECT_TRUE(runner().isJumping);
    ASSERT_TRUE(StepUntil([this] { return !runner().isJumping; }, 1.5));
    EXPECT_FALSE(gc().isInvincibility);
    EXPECT_TRUE(gc().isSkillOn);
    SwipeUp();
    EXPECT_TRUE(runner().isJumping);
    EXPECT_EQ(hud().skillLocalize->key, "") << "no banner for a leap";
}

TEST_F(SkillTest, GivingUpInTheAirLandsTheJumpCatBeforeTheResult) {
    Run(1);
    SwipeUp();
    StepSeconds(0.2);
    ASSERT_GT(runner().transform().position().y, 1) << "in the air";
    GiveUp(); // the pause holds the leap where it is
    ASSERT_FALSE(gc().isGameStart);
    EXPECT_NEAR(runner().transform().position().y, 0, 0.01) << "landed for the result";
    StepFrames(1);
    EXPECT_FALSE(runner().isJumping);
    // Four looks 0.25 s apart cover a second, so a leap that resumed once time runs again would be
    // caught in the air.
    for (int step = 0; step < 4; ++step) {
        StepSeconds(0.25);
        EXPECT_NEAR(runner().transform().position().y, 0, 0.01) << "no leap on the result screen";
    }
}

TEST_F(SkillTest, FiringTheShotWhileItFliesEmptiesTheGaugeWithoutASecondShot) {
    Run(8);
    ProjectileMover& shot = *runner().projecTiles.at(0);
    Ready();
    SwipeUp();
    EXPECT_TRUE(shot.isMove);
    StepSeconds(0.3);
    const Vector3 flying = shot.transform().position();
    // Gauge and flag are set by hand to get a second firing while the shot is out. That firing
    // spends the gauge, and z going on past the recorded value shows the shot was not sent back to
    // its start.
    runner().skillPoint = 100; // full again while the shot still flies
    gc().isSkillOn = true;
    gc().SetActiveSkill();
    EXPECT_FLOAT_EQ(runner().skillPoint, 0);
    StepFrames(2);
    EXPECT_GT(shot.transform().position().z, flying.z) << "the same flight goes on";
}

TEST_F(SkillTest, TheYogaCatsBannerShowsItsOwnText) {
    Run(12);
    Ready();
    SwipeUp();
    EXPECT_EQ(hud().skillLocalize->key, "ActiveSkill_Yoga_Ingame");
    EXPECT_EQ(gc().PassiveReturn(), PassiveSkill::Magnetic);
}

struct LastingCase {
    const char* name;
    int cat;
};

class GiveUpDuringSkillTest : public SkillTest,
                              public ::testing::WithParamInterface<LastingCase> {};

TEST_P(GiveUpDuringSkillTest, TheSkillEndsBeforeTheResultAndNothingOfItPlaysOnTheResultScreen) {
    Run(GetParam().cat);
    Ready();
    SwipeUp();
    ASSERT_TRUE(model().GetBool("LoopAnim"));
    GiveUp(); // at once: the dash's boost and the shield's bubble are still to come
    ASSERT_FALSE(gc().isGameStart);
    EXPECT_FALSE(model().GetBool("LoopAnim")) << "ended before the result";
    if (runner().cartAnim_) {
        EXPECT_FALSE(runner().cartAnim_->GetBool("LoopAnim"));
    }
    EXPECT_FALSE(gc().isUpScore);
    EXPECT_FALSE(gc().isInvincibility);
    const float health = runner().health;
    const float gauge = runner().skillPoint;
    // Nine seconds cover the 7 s the skill would have lasted and its 2 s tail, so a routine that
    // survived the end would show up within the loop.
    for (int second = 0; second < 9; ++second) {
        StepSeconds(1);
        EXPECT_FALSE(gc().isInvincibility) << "no blinking on the result, second " << second;
    }
    EXPECT_FALSE(model().GetBool("LoopAnim"));
    EXPECT_FALSE(runner().charShield->activeSelf()) << "no bubble after the end";
    EXPECT_FLOAT_EQ(map().speed, 0) << "no boost after the end";
    // Target and actual place are both compared: the camera must have arrived, not just been sent.
    EXPECT_EQ(runner().camPos->to, runner().camNormal) << "the result's view";
    EXPECT_EQ(runner().camPos->transform().localPosition, runner().camNormal);
    EXPECT_EQ(runner().skillRoutines(), 0) << "the gauge neither drains nor fills";
    EXPECT_FLOAT_EQ(runner().skillPoint, gauge);
    EXPECT_FALSE(hud().skillObj->activeSelf());
    EXPECT_FLOAT_EQ(runner().health, health) << "nor does health drain";
}

INSTANTIATE_TEST_SUITE_P(Lasting, GiveUpDuringSkillTest,
                         ::testing::Values(LastingCase{"Dash", 0}, LastingCase{"SuperDash", 6},
                                           LastingCase{"Ghost", 7}, LastingCase{"Shield", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace pawvane::testing
