// The run controller's rules as a run plays them: combo score and speed, the key thresholds, the
// relay from cat to cat, the portal to the next map with the carried values and the finished map's
// missions, and what the end of a run (a fall or giving up) writes to the profile.
#include "data/cat_data_manager.h"
#include "data/games_service_link.h"
#include "platform/audio_source.h"
#include "platform/tween/tween_slider.h"
#include "run/skill_manager.h"
#include "run_fixture.h"
#include "shell/sound_manager.h"

namespace pawvane::testing {
namespace {

// Drives whole runs through the fixture and reads back the controller's fields, the HUD labels and
// the stored profile after each step. A test calls Boot, sets up the relay, profile or device, and
// then asserts StartRun, because what follows needs a live run. Dodges, points and blows are
// injected directly, and time moves on only through the stepping helpers, so the timings are
// exact. Changes made by one step carry into the next within a test, so the order of the calls is
// part of what is checked.
class ControllerTest : public RunFixture {};

// The expected pay fits 100 times the combo count times the map's factor: 100 and 200 on map 1000,
// half as much again on map 2000, double on map 3000.
struct ComboCase {
    int map;
    // The second value is what the second dodge adds by itself, not the running total: on map 2000
    // the score stands at 150, then at 150 + 300 = 450.
    float first, second; // score of the first and second dodge
};

class ComboTest : public RunFixture, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboTest, EachDodgePaysTheComboTimesTheMapsBonusAndRaisesTheSpeed) {
    const ComboCase c = GetParam();
    Boot();
    ASSERT_TRUE(StartRun(c.map));
    ClearTrack();
    // Read before the first dodge, because each dodge raises the live speed by 1.
    const float base = map().speed;
    gc().AvoidCount(1);
    const auto& shots = SoundManager::instance->effectSounds[0]->oneShots();
    // Stops the test here if no sound was played, since the next line reads the last entry.
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().clip.name, "fx_dodge");
    EXPECT_FLOAT_EQ(gc().currentScore, c.first);
    EXPECT_EQ(gc().NowScore, static_cast<int>(c.first));
    EXPECT_FLOAT_EQ(map().speed, base + 1);
    EXPECT_FLOAT_EQ(gc().currentMapSpeed, base + 1);
    gc().AvoidCount(1);
    EXPECT_FLOAT_EQ(gc().currentScore, c.first + c.second);
    EXPECT_EQ(gc().NowScore, static_cast<int>(c.first + c.second));
    EXPECT_EQ(gc().avoidCnt, 2);
    EXPECT_EQ(dm().avoidTotal, 2);
    EXPECT_EQ(LabelText(HUDEnum::AvoidCnt), "2");
    EXPECT_EQ(LabelText(HUDEnum::MaxSpeed), std::to_string(static_cast<int>(base + 2)));

    // Breaking the combo drops the count to 0 and the speed from base + 2 back to mapSpeed; the
    // score already earned stays.
    gc().FalseAvoid();
    EXPECT_EQ(gc().avoidCnt, 0);
    EXPECT_FLOAT_EQ(map().speed, gc().mapSpeed);
    EXPECT_EQ(LabelText(HUDEnum::AvoidCnt), "0");
    gc().AvoidCount(1);
    // On map 1000 a third combo step would have paid 300. After the reset the dodge pays 100
    // again, so the total is 2 * 100 + 200 = 400.
    EXPECT_FLOAT_EQ(gc().currentScore, 2 * c.first + c.second) << "a new combo starts at 100";
}

// The generator turns the map number into names such as Map2000, as test names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Maps, ComboTest,
                         ::testing::Values(ComboCase{1000, 100, 200}, ComboCase{2000, 150, 300},
                                           ComboCase{3000, 200, 400}),
                         [](const auto& p) { return "Map" + std::to_string(p.param.map); });

TEST_F(ControllerTest, TheSpeedRisesByDodgingOnlyBelowThirtyAndOnlyWhileTouchable) {
    Boot();
    ASSERT_TRUE(StartRun());
    // The limit looks at the speed before the dodge: 29.5 is below thirty, so it still rises to
    // 30.5, and the next dodge, starting above thirty, adds nothing.
    map().speed = 29.5f;
    gc().AvoidCount(1);
    EXPECT_FLOAT_EQ(map().speed, 30.5f);
    gc().AvoidCount(1);
    EXPECT_FLOAT_EQ(map().speed, 30.5f);
    EXPECT_FLOAT_EQ(gc().currentMapSpeed, 30.5f);

    // Well below thirty, so the limit cannot be what holds the speed; the hit and pause flags are
    // then set one at a time to show that each one holds it alone.
    map().speed = 20;
    gc().isCharHit = true; // a hit stop
    gc().AvoidCount(1);
    EXPECT_EQ(gc().avoidCnt, 3) << "the dodge counts";
    EXPECT_FLOAT_EQ(map().speed, 20) << "but the speed stays";
    gc().isCharHit = false;
    gc().isPause = true;
    gc().AvoidCount(1);
    EXPECT_FLOAT_EQ(map().speed, 20);
    // Every dodge paid, whether past the limit, in the hit stop or in the pause, and the combo ran
    // on from 1 to 4.
    EXPECT_FLOAT_EQ(gc().currentScore, 100 + 200 + 300 + 400);
}

TEST_F(ControllerTest, KeysComeOnePerScoreEventUpToThreeAndTheBarShowsTheWholeScore) {
    Boot();
    ASSERT_TRUE(StartRun());
    const auto& keys = gc().maxKeyValue;
    // No frame is stepped in this test, so the checks read the tween's target, which is set at
    // once, and not a bar still on its way.
    TweenSlider& bar = *hud().tSlider_[2];
    gc().UpScore(keys[0] - 1);
    EXPECT_EQ(gc().keyScoreCnt, 0);
    EXPECT_FLOAT_EQ(bar.to, (keys[0] - 1) / keys[0]);
    gc().UpScore(1); // exactly the threshold
    EXPECT_EQ(gc().keyScoreCnt, 1);
    EXPECT_FLOAT_EQ(bar.to, keys[0] / keys[1]) << "against the next key, not from the last";
    EXPECT_TRUE(hud().getKeyAction[0]->activeSelf());

    // The total is now keys[0] + keys[2], yet only one key is given; the single point of the next
    // event is enough to give the other.
    gc().UpScore(keys[2]); // past both remaining thresholds at once
    EXPECT_EQ(gc().keyScoreCnt, 2) << "one threshold per event";
    gc().UpScore(1);
    EXPECT_EQ(gc().keyScoreCnt, 3) << "caught up on the next event";
    EXPECT_FLOAT_EQ(bar.to, 1);
    // With three keys earned there is no next threshold to divide by, so the bar stays at 1
    // however far the score goes.
    gc().UpScore(keys[2] * 10);
    EXPECT_EQ(gc().keyScoreCnt, 3);
    EXPECT_FLOAT_EQ(bar.to, 1);
}

TEST_F(ControllerTest, TheEndOfTheRunStoresABetterScoreOnlyAndAddsTheEarnedKeys) {
    Boot();
    // With an argument BestScore sets the record, without one it reads it.
    dm().BestScore(1200);
    ASSERT_TRUE(StartRun());
    gc().currentScore = 1200; // equal: neither reported nor stored
    gc().keyScoreCnt = 2;
    gc().ResultShow();
    EXPECT_FALSE(gc().isGameStart);
    EXPECT_EQ(dm().BestScore(), 1200);
    // Entry 0 gets nothing for an earned key: two keys add one each to entries 1 and 2 and leave
    // entry 3 alone.
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 0), 0);
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 1), 1);
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 2), 1);
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 3), 0);

    // Cut to a whole number this is still 1200, so the record reads the same; 1201.5 below becomes
    // 1201 and does move it.
    gc().currentScore = 1200.7f;
    gc().keyScoreCnt = 3;
    gc().ResultShow();
    EXPECT_EQ(dm().BestScore(), 1200) << "stored as a whole number";
    gc().currentScore = 1201.5f;
    gc().ResultShow();
    EXPECT_EQ(dm().BestScore(), 1201);
    // Each call of ResultShow adds the earned keys again: the first had two keys, the next two had
    // three, so entry 3 stands at 2.
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 3), 2);
    // Read from the preferences themselves, so the record is seen to be written there and not only
    // held by the data manager.
    EXPECT_EQ(prefs->GetInt("BestScore"), 1201);
}

// What the games service is told of the best score.
struct RecordingScores : GamesServiceLink {
    // One entry per post, in order, so the list also shows how often a score was posted.
    std::vector<int> reported;
    void reportAchievement(int) override {}
    void reportLeaderBoard(int score) override { reported.push_back(score); }
};

TEST_F(ControllerTest, OnlyABeatenBestScoreIsPostedToTheGamesService) {
    Boot();
    dm().BestScore(1200);
    ASSERT_TRUE(StartRun());
    RecordingScores scores;
    // The link is a static pointer and the recorder lives on this test's stack, so the old link
    // must go back before the test returns. The checks in between are EXPECT, which carry on after
    // a failure, so the restoring line is still reached.
    GamesServiceLink* before = GamesServiceLink::instance;
    GamesServiceLink::instance = &scores;
    gc().currentScore = 1200;
    gc().ResultShow();
    EXPECT_TRUE(scores.reported.empty()) << "an equal score reports nothing";
    gc().currentScore = 1350;
    gc().ResultShow();
    EXPECT_EQ(scores.reported, (std::vector<int>{1350}));
    GamesServiceLink::instance = before;
}

// Kills the running cat with a blow once its start invincibility is over.
void KillRunner(RunFixture& f) {
    // A blow during invincibility costs nothing, so the wait has to come first.
    f.StepUntil([] { return !GameController::instance->isInvincibility; }, 3);
    // False marks a blow and not a tick of the drain; the amount is far beyond a cat's health, so
    // one blow is enough.
    CharacterControllerIngame::instance->CharacterHPChange(-10000, false);
}

TEST_F(ControllerTest, TheRelayHandsOverWithItsTimingsAndTheNewCatRunsOnItsOwnValues) {
    Boot();
    // Cat 6 stands in slot 1, so taking the slot's number for the cat's would show in charNum.
    SetRelay({0, 6, 2});
    ASSERT_TRUE(StartRun());
    gc().AvoidCount(1);
    gc().AvoidCount(1);
    gc().UserGold(7);
    const float score = gc().currentScore;
    KillRunner(*this);
    EXPECT_TRUE(gc().isCharDeath);
    EXPECT_TRUE(gc().isPause) << "the relay hold";
    EXPECT_EQ(dm().currentRelayCnt, 1);
    EXPECT_FLOAT_EQ(map().speed, 0);
    // Kept only to compare addresses later and never read through, so it does not matter whether
    // the old model still exists.
    GameObject* oldModel = runner().saveObj;

    // The steps bracket each moment of the handover: 1.45 s after the fall the hold is still on,
    // at 1.55 s it is over.
    StepSeconds(1.45);
    EXPECT_TRUE(gc().isPause) << "held for 1.5 s";
    EXPECT_EQ(gc().charNum, 0);
    StepSeconds(0.1);
    EXPECT_FALSE(gc().isPause);
    EXPECT_EQ(gc().charNum, 6) << "RelayRun took the next cat";
    EXPECT_EQ(gc().skill_->a_Skill, ActiveSkill::SuperDash);
    EXPECT_EQ(gc().avoidCnt, 0);
    EXPECT_EQ(runner().saveObj, oldModel) << "the model changes 0.3 s later";
    // Now 1.9 s after the fall: the model was due at 1.5 + 0.3 = 1.8 s, but the start is due at
    // 1.5 + 0.7 = 2.2 s. The next 0.4 s passes that too.
    StepSeconds(0.35);
    EXPECT_NE(runner().saveObj, oldModel);
    EXPECT_TRUE(gc().isCharDeath) << "StartGame comes 0.7 s after RelayRun";
    StepSeconds(0.4);
    EXPECT_FALSE(gc().isCharDeath);
    const CatLevelData& six = *CatDataManager::instance->getCatLevelData(6);
    EXPECT_FLOAT_EQ(runner().health, static_cast<float>(six.CatHp));
    EXPECT_FLOAT_EQ(runner().skillPoint, 0);
    // The speed won by the first cat's two dodges does not pass to the next cat.
    EXPECT_FLOAT_EQ(map().speed, static_cast<float>(six.CSpeed)) << "its own base speed";
    EXPECT_TRUE(gc().isInvincibility);
    EXPECT_FLOAT_EQ(gc().currentScore, score) << "score and gold go on";
    EXPECT_EQ(gc().currentGold, 7);

    KillRunner(*this);
    // Past the 2.2 s at which the third cat starts running, so the next blow falls on a live cat.
    StepSeconds(2.7);
    EXPECT_EQ(gc().charNum, 2);
    KillRunner(*this);
    EXPECT_FALSE(gc().isGameStart) << "an empty slot ends the relay";
    EXPECT_EQ(dm().currentRelayCnt, 3) << "counts the cats that ran";
}

TEST_F(ControllerTest, AFullRelayEndsAfterTheFourthCat) {
    Boot();
    SetRelay({0, 1, 2, 3});
    ASSERT_TRUE(StartRun());
    for (int cat : {1, 2, 3}) {
        KillRunner(*this);
        // charNum changes 0.7 s before the new cat runs, so the wait also asks for isCharDeath to
        // clear before the next blow.
        ASSERT_TRUE(StepUntil([&] { return gc().charNum == cat && !gc().isCharDeath; }, 4));
    }
    KillRunner(*this);
    EXPECT_FALSE(gc().isGameStart);
    EXPECT_EQ(dm().currentRelayCnt, 4);
}

// N is a development key: in a player's run it neither warps nor unlocks the next map.
TEST_F(ControllerTest, TheNKeyWarpsToTheNextMapOnlyInADevelopmentRun) {
    // The player's run comes first, so a map unlocked by the development run cannot reach its
    // checks.
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development run" : "player's run");
        Boot();
        device.developmentRun = development;
        ASSERT_TRUE(StartRun(1000));
        StepUntil([] { return !GameController::instance->isInvincibility; }, 3);
        engine->input.QueueKey(KeyCode::N, true);
        StepFrames(1);
        engine->input.QueueKey(KeyCode::N, false);
        StepFrames(1);
        EXPECT_EQ(dm().MapNum(), development ? 2000 : 1000);
        // Entry 1 of the map states belongs to map 2000, the one after map 1000: 1 is unlocked, 0
        // is not.
        EXPECT_EQ(dm().getUserStateListData(DataListType::mapState, 1), development ? 1 : 0);
        EXPECT_EQ(dm().isNext, development);
    }
}

TEST_F(ControllerTest, ThePortalCarriesScoreGoldKeysHealthAndGaugeToTheNextMap) {
    Boot();
    SetRelay({3});
    device.developmentRun = true; // N takes the portal at once
    ASSERT_TRUE(StartRun(1000));
    ClearTrack();
    gc().AvoidCount(1);
    gc().UserGold(12);
    gc().keyScoreCnt = 1;
    runner().health = 77;
    runner().skillPoint = 40;
    StepUntil([] { return !GameController::instance->isInvincibility; }, 3);
    engine->input.QueueKey(KeyCode::N, true);
    StepFrames(1);
    engine->input.QueueKey(KeyCode::N, false);
    // Checked before another frame is stepped: the map, its unlocking and the carry flag are set
    // by the key press itself, ahead of the rebuilt scene.
    EXPECT_EQ(dm().MapNum(), 2000);
    EXPECT_EQ(dm().getUserStateListData(DataListType::mapState, 1), 1);
    EXPECT_TRUE(dm().isNext);
    StepFrames(1); // the run scene is built again
    EXPECT_TRUE(gc().isNext) << "the new scene waits for its track";
    // The scene is being replaced, so the controller is looked up anew on each step and may be
    // null for a while.
    ASSERT_TRUE(StepUntil(
        [] { return GameController::instance && GameController::instance->isGameStart; }, 6));
    EXPECT_EQ(gc().currentStage, 2000);
    // The bonus of map 2000: with it a first dodge pays 100 * (1 + 0.5) = 150, as in ComboTest.
    EXPECT_FLOAT_EQ(gc().plusScore, 0.5f);
    EXPECT_EQ(gc().charNum, 3) << "the same cat runs on";
    EXPECT_FLOAT_EQ(gc().currentScore, 100);
    EXPECT_EQ(gc().currentGold, 12);
    EXPECT_EQ(gc().keyScoreCnt, 1);
    EXPECT_EQ(gc().NowScore, 0) << "the map score starts again";
    EXPECT_EQ(gc().nowMapCoin, 0);
    EXPECT_EQ(gc().avoidCnt, 0);
    EXPECT_FLOAT_EQ(runner().health, 77);
    // At least 40, not exactly: the gauge goes on filling while the cat runs.
    EXPECT_GE(runner().skillPoint, 40);
    EXPECT_FALSE(dm().isNext);
    EXPECT_EQ(LabelText(HUDEnum::Gold), "12");
}

// The cumulative missions fed by a map's score and gold (Cloud has no gold mission).
constexpr int kForestScore = 0, kBlockScore = 1, kForestGold = 2, kBlockGold = 3;
constexpr int kCloudScore = 10;

struct PortalCase {
    int map;
    int scoreMission, goldMission; // -1: none
};

class PortalMissionTest : public RunFixture, public ::testing::WithParamInterface<PortalCase> {};

TEST_P(PortalMissionTest, ThePortalCreditsTheMapThatWasRunNotTheNextOne) {
    const PortalCase c = GetParam();
    Boot();
    ASSERT_TRUE(StartRun(c.map));
    ClearTrack();
    gc().AddScore(300);
    gc().UserGold(7);
    ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));
    Place(BlockTypes::PORTAL, SIDE::Center);
    ASSERT_TRUE(StepUntil([this] { return dm().isNext; }, 3));
    const int mapScore = gc().NowScore;
    // With a score of 0 a credited mission would look the same as an untouched one, and the loop
    // below would prove nothing.
    ASSERT_GT(mapScore, 0);
    // All five missions are read, so a credit to the wrong map shows. After map 1000, mission 0
    // holds the score, mission 2 holds 7, and 1, 3 and 10 stay at 0. A goldMission of -1 matches
    // no mission, so map 3000 expects no gold credit.
    for (int mission : {kForestScore, kBlockScore, kForestGold, kBlockGold, kCloudScore}) {
        const int expected = mission == c.scoreMission  ? mapScore
                             : mission == c.goldMission ? 7
                                                        : 0;
        EXPECT_EQ(MissionCount(mission), expected) << "mission " << mission;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, PortalMissionTest,
                         ::testing::Values(PortalCase{1000, kForestScore, kForestGold},
                                           PortalCase{2000, kBlockScore, kBlockGold},
                                           PortalCase{3000, kCloudScore, -1}),
                         [](const auto& p) { return "Map" + std::to_string(p.param.map); });

// Missions 4 and 5 count the cats that ran.
constexpr int kRelayA = 4, kRelayB = 5;

struct GiveUpCase {
    const char* name;
    std::vector<int> relay;
    // Must be less than the relay's size, so that a cat is left to give up.
    int falls; // cats that fall before the last one gives up
};

class GiveUpTest : public RunFixture, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUpTest, GivingUpCountsTheRunningCatAsOneThatRan) {
    const GiveUpCase& c = GetParam();
    Boot();
    SetRelay(c.relay);
    ASSERT_TRUE(StartRun());
    // The count rises at the fall itself, so the wait also needs the next cat to be alive before
    // the loop strikes again.
    for (int fall = 1; fall <= c.falls; ++fall) {
        KillRunner(*this);
        ASSERT_TRUE(
            StepUntil([&] { return dm().currentRelayCnt == fall && !gc().isCharDeath; }, 4));
    }
    ASSERT_TRUE(StepUntil([this] { return gc().isTouch(); }, 3));
    GiveUp();
    ASSERT_FALSE(gc().isGameStart);
    // LastOfFour gives 3 + 1 = 4, while FirstOfThree gives 1: the two cats still waiting do not
    // count.
    const int ran = c.falls + 1;
    EXPECT_EQ(dm().currentRelayCnt, ran);
    EXPECT_EQ(MissionCount(kRelayA), ran);
    EXPECT_EQ(MissionCount(kRelayB), ran);
}

INSTANTIATE_TEST_SUITE_P(Relays, GiveUpTest,
                         ::testing::Values(GiveUpCase{"OneCat", {0}, 0},
                                           GiveUpCase{"SecondOfTwo", {0, 2}, 1},
                                           GiveUpCase{"FirstOfThree", {0, 2, 3}, 0},
                                           GiveUpCase{"LastOfFour", {0, 1, 2, 3}, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace pawvane::testing
