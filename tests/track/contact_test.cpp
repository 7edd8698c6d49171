// What a shown block does when the runner or a projectile meets it, the dodges counted by the
// volume behind the runner, the moving hazards, the magnet, the approach animation, the portal and
// the slowing zone.
#include "data/data_manager.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "run/skill_manager.h"
#include "run_fixture.h"
#include "track/ghost_scripts.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"
#include "run/projectile_mover.h"

namespace pawvane::testing {
namespace {

// The tests here never swipe, so the runner keeps to the centre lane: a block placed at Center
// meets it, and one at Left or Right goes by unless it spans the lanes or a magnet pulls it in.
class ContactTest : public RunFixture {
protected:
    void Run(int cat = 0, int mapNumber = 1000) {
        Boot();
        SetRelay({cat});
        ASSERT_TRUE(StartRun(mapNumber));
        ClearTrack();
        // A run starts invincible, and an obstacle met in that state costs no health, so the tests
        // begin once it has worn off.
        ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));
    }
    // Steps until the slot has passed the runner (and the dodge counter behind it).
    void PassBy(const ObstacleChecker& slot) {
        // The runner stays near z 0 and the track comes towards it, so -9 is behind both the
        // runner and the dodge counter.
        StepUntil([&] { return slot.transform().position().z < -9; }, 5);
    }
    GameObject& Block(const ObstacleChecker& s, BlockTypes t) const {
        // Block types count from 1 and obstacles from 0: a coin, 6 in a layout, is obstacles[5].
        return *s.obstacles[static_cast<size_t>(t) - 1];
    }
};

TEST_F(ContactTest, PickupsPayAndDisappearAndPassingThemIsNoDodge) {
    Run();
    ObstacleChecker& coin = Place(BlockTypes::COIN, SIDE::Center);
    PassBy(coin);
    EXPECT_EQ(gc().currentGold, 1);
    EXPECT_EQ(gc().nowMapCoin, 1);
    EXPECT_EQ(coin.saveIDX, -1);
    EXPECT_FALSE(Block(coin, BlockTypes::COIN).activeSelf());
    EXPECT_FALSE(coin.col->enabled());

    ObstacleChecker& cookie = Place(BlockTypes::COOKIE, SIDE::Center);
    PassBy(cookie);
    const float cookieScore = static_cast<float>(dm().LevelDataList.at(0).AddScore);
    EXPECT_FLOAT_EQ(gc().currentScore, cookieScore) << "the level table row of cookieNum - 1";
    EXPECT_EQ(gc().NowScore, static_cast<int>(cookieScore));

    runner().health = 20;
    ObstacleChecker& health = Place(BlockTypes::HEALTH, SIDE::Center);
    PassBy(health);
    // 20 + 30 gives 50 before the drain; the band accepts 41.99 to 50.01.
    EXPECT_NEAR(runner().health, 46, 4.01)
        << "+30, and one or two drain ticks; z " << health.transform().position().z;

    ObstacleChecker& aside = Place(BlockTypes::COIN, SIDE::Left);
    PassBy(aside);
    // The 1 is still the first coin's, since all four pickups share one run.
    EXPECT_EQ(gc().currentGold, 1) << "a coin in another lane is not taken";
    EXPECT_EQ(gc().avoidCnt, 0) << "and passing it is no dodge";
}

TEST_F(ContactTest, AnObstacleInTheLaneHurtsAndOneBesideItIsADodge) {
    Run();
    ObstacleChecker& aside = Place(BlockTypes::TREE, SIDE::Right);
    PassBy(aside);
    EXPECT_EQ(gc().avoidCnt, 1);
    EXPECT_FLOAT_EQ(gc().currentScore, 100);

    // Read after the first pass, so only the drain during the second one blurs the result: a loss
    // between 5.99 and 14.01 counts as the blow of 10.
    const float health = runner().health;
    ObstacleChecker& ahead = Place(BlockTypes::NONEMOVE, SIDE::Center);
    PassBy(ahead);
    EXPECT_NEAR(runner().health, health - 10, 4.01);
    EXPECT_EQ(gc().avoidCnt, 0) << "the blow broke the combo and the hit block is no dodge";
    EXPECT_FALSE(Block(ahead, BlockTypes::NONEMOVE).activeSelf());
    EXPECT_EQ(ahead.saveIDX, -1);
}

TEST_F(ContactTest, UnderInvincibilityAnObstacleCountsAsDestroyedAndCostsNothing) {
    Run();
    // Set by hand because Run has just waited for the starting invincibility to end.
    gc().isInvincibility = true;
    const float health = runner().health;
    ObstacleChecker& ahead = Place(BlockTypes::DROP, SIDE::Center);
    PassBy(ahead);
    EXPECT_EQ(dm().destroyObsTotal, 1);
    // The narrow band rules out the blow of 10 and also leaves no room for the drain ticks allowed
    // for in the other tests.
    EXPECT_NEAR(runner().health, health, 0.01);
}

TEST_F(ContactTest, UnderTheShieldAnObstacleIsSmashedForAThousand) {
    Run(3); // Shield
    gc().isUpScore = true;
    gc().isInvincibility = true;
    ObstacleChecker& ahead = Place(BlockTypes::TREE, SIDE::Center);
    PassBy(ahead);
    // Exactly 1000 also shows that the smashed tree did not earn the 100 of a dodge on top.
    EXPECT_FLOAT_EQ(gc().currentScore, 1000);
    EXPECT_EQ(gc().NowScore, 1000);
    EXPECT_EQ(dm().destroyObsTotal, 2) << "once for the shield, once for the invincibility";
}

TEST_F(ContactTest, AReadyGhostKeepsAHitObstacleInSightButNotACoin) {
    Run(7); // Ghost
    ASSERT_EQ(gc().ActiveReturn(), ActiveSkill::Ghost);
    gc().isSkillOn = true;
    ObstacleChecker& ahead = Place(BlockTypes::NONEMOVE, SIDE::Center);
    PassBy(ahead);
    // Only the sight of the block is kept: its collider is off and saveIDX is cleared, as after an
    // ordinary hit.
    EXPECT_TRUE(Block(ahead, BlockTypes::NONEMOVE).activeSelf());
    EXPECT_FALSE(ahead.col->enabled());
    EXPECT_EQ(ahead.saveIDX, -1);
    ObstacleChecker& coin = Place(BlockTypes::COIN, SIDE::Center);
    PassBy(coin);
    EXPECT_FALSE(Block(coin, BlockTypes::COIN).activeSelf());
}

TEST_F(ContactTest, ATrapHoldsTheRunnerAndStaysShownUntilItLetsGo) {
    Run();
    ObstacleChecker& trap = Place(BlockTypes::TRAP, SIDE::Center);
    // Stops on the step that catches the runner, so the checks below see the trap while it holds.
    // Unlike other hit blocks, it keeps its saveIDX during that time.
    ASSERT_TRUE(StepUntil([this] { return gc().isTrap; }, 3));
    EXPECT_EQ(runner().obs_, &trap);
    EXPECT_TRUE(Block(trap, BlockTypes::TRAP).activeSelf());
    EXPECT_EQ(trap.saveIDX, static_cast<int>(BlockTypes::TRAP) - 1);
    ASSERT_NE(trap.anim_, nullptr);
    EXPECT_TRUE(trap.anim_->GetBool("Trap"));
    ASSERT_TRUE(StepUntil([this] { return !gc().isTrap; }, 3.5));
    EXPECT_FALSE(trap.anim_->GetBool("Trap"));
}

TEST_F(ContactTest, AHoleSwallowsTheRunner) {
    Run();
    Place(BlockTypes::HOLE, SIDE::Center);
    // The fall comes in two stages: isHole is set on contact, and the death follows within a
    // second and ends the run.
    ASSERT_TRUE(StepUntil([this] { return runner().isHole; }, 3));
    ASSERT_TRUE(StepUntil([this] { return gc().isCharDeath; }, 1));
    EXPECT_FALSE(gc().isGameStart);
}

TEST_F(ContactTest, ThePortalTakesTheRunToTheNextMap) {
    Run();
    Place(BlockTypes::PORTAL, SIDE::Left); // its gate spans every lane
    ASSERT_TRUE(StepUntil([this] { return dm().isNext; }, 3));
    // The map number has already moved from 1000 to 2000 when isNext is seen.
    EXPECT_EQ(dm().MapNum(), 2000);
}

TEST_F(ContactTest, TheProjectileSmashesObstaclesAndPassesPickups) {
    Run(8); // ObslacleDestroy
    ObstacleManager& om = *ObstacleManager::instance;
    ObstacleCreater& b = *om.creater_[1]; // the chunk ahead
    // Each line is one row, and its middle number goes to the centre lane: the coin (6) lands in
    // checkersC[0], the obstacle (1) in checkersC[2], and the empty row lies between them.
    b.SetShowPos("0 6 0\n0 0 0\n0 1 0\n");
    ASSERT_EQ(runner().projecTiles.size(), 1u);
    ProjectileMover& shot = *runner().projecTiles[0];
    shot.StartMove();
    EXPECT_TRUE(shot.isMove);
    StepSeconds(1.2);
    // A projectile hit pays 500, half of what the shield pays, and the coin adds nothing.
    EXPECT_FLOAT_EQ(gc().currentScore, 500);
    EXPECT_EQ(dm().destroyObsTotal, 1);
    EXPECT_FALSE(b.checkersC[2]->obstacles[0]->activeSelf());
    EXPECT_TRUE(b.checkersC[0]->obstacles[5]->activeSelf()) << "the coin stays";
    ASSERT_TRUE(StepUntil([&] { return !shot.isMove; }, 2)) << "the flight ends";
    EXPECT_FALSE(shot.col->enabled());
}

TEST_F(ContactTest, MovingHazardsHurtWhenTheyMeetTheRunnerAndCountWhenTheyPass) {
    Run(0, 3000);
    // 60 is inside the distance of 100 at which a forward block starts its approach, so the hazard
    // is already charging when it reaches the runner.
    ObstacleChecker& charge = Place(BlockTypes::FORWARD, SIDE::Left, 60);
    ASSERT_NE(Block(charge, BlockTypes::FORWARD).GetComponentInChildren<GhostScripts>(), nullptr);
    PassBy(charge);
    // PassBy stops after 5 seconds whether or not the slot got by, so its position is checked
    // before the dodge count is relied on.
    ASSERT_TRUE(charge.transform().position().z < -9)
        << charge.transform().position().z << " speed " << map().speed << " dead "
        << gc().isCharDeath;
    EXPECT_EQ(gc().avoidCnt, 1) << "the charging hazard in another lane went by";

    const float health = runner().health;
    Place(BlockTypes::FORWARD2, SIDE::Center, 60);
    StepSeconds(2.5);
    // The margin of 9 lies just under a blow of 10, and any drain only lowers the health further.
    EXPECT_LT(runner().health, health - 9) << "it ran into the runner";
}

TEST_F(ContactTest, ForwardBlocksStartTheirAnimationAtHundredAndOthersAtFifty) {
    Run();
    // 95 lies between the two start distances, so a block using the shorter one would still be
    // waiting here.
    ObstacleChecker& far = Place(BlockTypes::FORWARD, SIDE::Left, 95);
    StepFrames(2);
    ASSERT_NE(far.anim_, nullptr);
    EXPECT_TRUE(far.anim_->GetBool("Play"));
    // 70 is within 100 but beyond 50, so staying still shows that DROP uses the shorter distance.
    ObstacleChecker& drop = Place(BlockTypes::DROP, SIDE::Left, 70);
    StepFrames(2);
    EXPECT_FALSE(drop.anim_->GetBool("Play"));
    // One unit inside the limit of 50, plus two frames for the slot to step, keeps the check off
    // the exact boundary.
    ASSERT_TRUE(StepUntil([&] { return drop.transform().position().z < 49; }, 3));
    StepFrames(2);
    EXPECT_TRUE(drop.anim_->GetBool("Play"));
}

TEST_F(ContactTest, AMagneticCatPullsNearPickupsInAndTheSlotReturnsToItsAnchorWhenReused) {
    Run(5); // Magnetic
    ASSERT_EQ(gc().PassiveReturn(), PassiveSkill::Magnetic);
    // Without the magnet a coin in a side lane goes by untaken, as the pickup test shows, so the
    // gold below can only come from the pull.
    ObstacleChecker& coin = Place(BlockTypes::COIN, SIDE::Right, 30);
    PassBy(coin);
    EXPECT_EQ(gc().currentGold, 1) << "pulled in from the next lane";
    EXPECT_EQ(coin.transform().localPosition, coin.myPos) << "put back before it is hidden";
    coin.transform().localPosition = {1, 2, 3}; // as a magnet might leave it
    // Showing a block moves the slot back to myPos first, so an offset left over from an earlier
    // pull does not carry into its next use. Index 0 is block type 1.
    coin.SetItemshow(0);
    EXPECT_EQ(coin.transform().localPosition, coin.myPos);
}

TEST_F(ContactTest, ASlowingZoneHoldsTheTrackAtTenWhileTheRunnerIsInIt) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    ClearTrack();
    ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));
    // Chunk 2 carries the zone, 50 units into it.
    ASSERT_TRUE(StepUntil([this] { return map().speed == 10; }, 15));
    // Rules out that the runner turned invincible on the way to the zone, so the speed of 10 is
    // seen in the ordinary running state.
    EXPECT_FALSE(gc().isInvincibility);
    // At 10 units a second, 2 seconds leave room for up to 20 units of zone.
    ASSERT_TRUE(StepUntil([this] { return map().speed != 10; }, 2));
    // Leaving the zone brings back the speed the controller works out for this moment, so the test
    // compares with ResumeSpeed() and not with a fixed number.
    EXPECT_FLOAT_EQ(map().speed, gc().ResumeSpeed());
}

} // namespace
} // namespace pawvane::testing
