// Missions over the shipped table: every feed reaches exactly the missions of the feed tables,
// only INCOMPLETE missions count, completion, and claiming rewards.
#include "data/games_service_link.h"
#include "data/mission_data_manager.h"
#include "data_fixture.h"

#include <functional>
#include <map>

namespace pawvane::testing {
namespace {

using enum DataListType;

class MissionTest : public DataFixture {
protected:
    void SetUp() override { BootToLobby(); }
    MissionDataManager& missions() { return *dm().MissionManager; }
    // Writes the state as its plain number. The checks below read the lists the same way: 0 for a
    // target not reached, 2 for one that can be claimed and 3 for one already claimed.
    void SetState(DataListType list, int id, myMissionState s) {
        dm().setUserStateListData(list, id, static_cast<int>(s));
    }
};

// One event and the amounts it must add to the two count lists. A mission left out of the maps is
// expected to stay at 0, so a case also proves which missions the event does not reach.
struct FeedCase {
    const char* what;
    std::function<void(DataManager&)> event;
    std::map<int, int> cumulative; // mId -> amount added
    std::map<int, int> daily;
};

TEST_F(MissionTest, FeedsReachExactlyTheirMissions) {
    // Builds the event for a finished map. The inner lambda copies the three numbers because it
    // runs after this helper has returned. With map 1000, score 100 goes to mission 0 and gold 20
    // to mission 2; map 3000 counts only the score, and map 4000 counts nothing.
    const auto map = [](int mapNum, int score, int gold) {
        return [=](DataManager& d) {
            d.MapNum(mapNum);
            d.CheckInGameMission(score, gold);
        };
    };
    const FeedCase cases[] = {
        {"map finished on Forest", map(1000, 100, 20), {{0, 100}, {2, 20}}, {}},
        {"map finished on Block", map(2000, 100, 20), {{1, 100}, {3, 20}}, {}},
        {"map finished on Cloud", map(3000, 100, 20), {{10, 100}}, {}},
        {"map finished on Spring", map(4000, 100, 20), {}, {}},
        {"run ends",
         [](DataManager& d) {
             // The relay count is added as an amount, so 2 relays put 2 on missions 4 and 5, while
             // the score of 500 goes to mission 7.
             d.currentRelayCnt = 2;
             d.CheckInGameMission(500);
         },
         {{4, 2}, {5, 2}, {7, 500}},
         {}},
        {"run result",
         [](DataManager& d) { d.CheckInGameMissionResult(700, 40); },
         {},
         {{1, 1}, {2, 40}, {5, 700}}},
        {"back to the lobby, one short of the single-run targets",
         [](DataManager& d) {
             // Both totals sit one below the single-run targets of 30 and 150. Missions 13 and 16
             // therefore get nothing, while 14, 15, 17 and 18 still add up the partial totals.
             d.destroyObsTotal = 29;
             d.avoidTotal = 149;
             d.CheckInGameMission(0, 0, true);
         },
         {{14, 29}, {15, 29}, {17, 149}, {18, 149}},
         {}},
        {"back to the lobby, single-run targets reached",
         [](DataManager& d) {
             // At exactly 30 and 150 the single-run missions 13 and 16 join in, and they receive
             // the whole total rather than a step of 1.
             d.destroyObsTotal = 30;
             d.avoidTotal = 150;
             d.CheckInGameMission(0, 0, true);
         },
         {{13, 30}, {14, 30}, {15, 30}, {16, 150}, {17, 150}, {18, 150}},
         {}},
        {"run started",
         [](DataManager& d) { d.MissionManager->FeedRunStart(); },
         {{6, 1}, {11, 1}, {12, 1}},
         {{4, 1}}},
        {"gold gained in the lobby",
         [](DataManager& d) { d.MissionManager->FeedGoldGain(300); },
         {{2, 300}, {3, 300}},
         {{2, 300}}},
        {"bronze key used",
         [](DataManager& d) { d.MissionManager->FeedKeyUse(KeyGrade::Bronze); },
         {},
         {{0, 1}, {3, 1}}},
        {"normal key used",
         [](DataManager& d) { d.MissionManager->FeedKeyUse(KeyGrade::Normal); },
         {},
         {{7, 1}}},
        {"silver key used",
         [](DataManager& d) { d.MissionManager->FeedKeyUse(KeyGrade::Silver); },
         {},
         {}},
        {"gold key used",
         [](DataManager& d) { d.MissionManager->FeedKeyUse(KeyGrade::Gold); },
         {},
         {}},
        {"box opened",
         [](DataManager& d) { d.MissionManager->FeedBoxOpened(); },
         {{8, 1}, {9, 1}},
         {}},
    };
    for (const FeedCase& c : cases) {
        // All cases run on the same hub, so both lists go back to zero first; otherwise the counts
        // of one case would leak into the next. The sizes match the 19 cumulative and 8 daily
        // missions.
        dm().mCountArr.assign(19, 0);
        dm().mDailyCountArr.assign(8, 0);
        c.event(dm());
        std::vector<int> cumulative(19, 0), daily(8, 0);
        for (auto [id, n] : c.cumulative)
            cumulative[static_cast<size_t>(id)] = n;
        for (auto [id, n] : c.daily)
            daily[static_cast<size_t>(id)] = n;
        // Whole lists are compared, so an amount on an unexpected mission fails as surely as a
        // missing one.
        EXPECT_EQ(List(missionCount), cumulative) << c.what;
        EXPECT_EQ(List(dailyCount), daily) << c.what;
    }
}

TEST_F(MissionTest, OnlyIncompleteMissionsCount) {
    // Run start feeds missions 6, 11 and 12, and each is put in a different state other than
    // INCOMPLETE to cover all three with one feed.
    SetState(missionState, 6, myMissionState::COMPLETE);
    SetState(missionState, 11, myMissionState::REWARDED);
    SetState(missionState, 12, myMissionState::ACCEPT);
    missions().FeedRunStart();
    EXPECT_EQ(List(missionCount)[6], 0);
    EXPECT_EQ(List(missionCount)[11], 0);
    EXPECT_EQ(List(missionCount)[12], 0);
    // The daily run mission is still incomplete and counts, which shows that the feed did run and
    // the zeros above come from the states.
    EXPECT_EQ(List(dailyCount)[4], 1);
}

TEST_F(MissionTest, KeyUseStopsCountingOnceTheFreeKeyMissionIsDone) {
    // Mission 7 acts as a gate for the whole key feed: once it is complete, a bronze key no longer
    // counts for daily missions 0 and 3 either, although those are still incomplete.
    SetState(dailyState, 7, myMissionState::COMPLETE);
    missions().FeedKeyUse(KeyGrade::Normal);
    missions().FeedKeyUse(KeyGrade::Bronze);
    EXPECT_EQ(List(dailyCount), std::vector<int>(8, 0));
}

TEST_F(MissionTest, MissionsStoredAtOnce) {
    missions().FeedBoxOpened();
    // Read right after the feed with no save call between, so the feed itself has to store the
    // count.
    EXPECT_EQ(Stored("missionCountList")[8], 1);
}

TEST_F(MissionTest, CompletionWalkMarksReachedTargets) {
    dm().setUserStateListData(missionCount, 8, 5); // target 5
    dm().setUserStateListData(missionCount, 9, 9); // target 10
    SetState(missionState, 0, myMissionState::COMPLETE);
    // Already rewarded, so the walk must neither count it nor turn it back into a claimable
    // mission.
    SetState(missionState, 1, myMissionState::REWARDED);
    EXPECT_EQ(missions().CheckAllMissionCompleteState(), 2); // 0, and 8 just now
    EXPECT_EQ(List(missionState)[8], 2);
    // 9 of 10 stays incomplete, whereas 5 of 5 on mission 8 is enough: reaching the target counts,
    // without having to pass it.
    EXPECT_EQ(List(missionState)[9], 0);
    EXPECT_EQ(Stored("missionStateList")[8], 2);
    dm().setUserStateListData(dailyCount, 1, 3);
    EXPECT_EQ(missions().CheckAllDailyCompleteState(), 1);
    EXPECT_EQ(List(dailyState)[1], 2);
}

TEST_F(MissionTest, ClaimingGoldFeedsTheGoldMissions) {
    // Daily mission 0 pays 300 gold and 20 experience.
    SetState(dailyState, 0, myMissionState::COMPLETE);
    ASSERT_TRUE(missions().ClaimReward(MissionType::Daily, 0));
    EXPECT_EQ(dm().MyGold(), 300);
    EXPECT_EQ(dm().CurLevelExp(), 20);
    // The reward gold passes through the same feed as other lobby gold, so 300 lands on cumulative
    // missions 2 and 3 and on daily mission 2. Daily mission 6 counts the claims themselves and
    // gets 1.
    EXPECT_EQ(List(missionCount)[2], 300);
    EXPECT_EQ(List(missionCount)[3], 300);
    EXPECT_EQ(List(dailyCount)[2], 300);
    EXPECT_EQ(List(dailyCount)[6], 1);
    EXPECT_EQ(List(dailyState)[0], 3);
    EXPECT_FALSE(missions().ClaimReward(MissionType::Daily, 0)); // once only
    EXPECT_EQ(dm().MyGold(), 300);
}

TEST_F(MissionTest, ClaimingKeysAndJewels) {
    SetState(missionState, 4, myMissionState::COMPLETE);  // 2 bronze keys
    SetState(missionState, 8, myMissionState::COMPLETE);  // 20 jewels
    SetState(missionState, 12, myMissionState::COMPLETE); // 1 gold key
    ASSERT_TRUE(missions().ClaimReward(MissionType::Cumulative, 4));
    ASSERT_TRUE(missions().ClaimReward(MissionType::Cumulative, 8));
    ASSERT_TRUE(missions().ClaimReward(MissionType::Cumulative, 12));
    // Keys are held by grade, with bronze at index 1 and gold at index 3: the claims of 2 bronze
    // and 1 gold give 0, 2, 0, 1.
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{0, 2, 0, 1}));
    EXPECT_EQ(dm().MyJewel(), 20);
    EXPECT_EQ(List(missionState)[4], 3);
    // Experience adds up over the claims, 400 in all.
    EXPECT_EQ(dm().CurLevelExp(), 50 + 50 + 300);
}

TEST_F(MissionTest, ClaimRefusedUnlessComplete) {
    // The refusals cover a mission not yet complete, the first id past the table (ids end at 18),
    // a negative id and a mission type without a list.
    EXPECT_FALSE(missions().ClaimReward(MissionType::Cumulative, 0));
    EXPECT_FALSE(missions().ClaimReward(MissionType::Cumulative, 19));
    EXPECT_FALSE(missions().ClaimReward(MissionType::Daily, -1));
    EXPECT_FALSE(missions().ClaimReward(MissionType::none, 0));
    EXPECT_EQ(dm().MyJewel(), 0);
}

TEST_F(MissionTest, TheFifthDailyClaimCompletesTheCountingMission) {
    // The loop below makes exactly five claims, so it only proves the threshold while
    // dailyMaxCount is 5.
    ASSERT_EQ(dm().dailyMaxCount, 5);
    for (int id : {0, 1, 2, 3, 4}) {
        // Checked before each claim, so on the last pass it shows that four claims are not enough.
        EXPECT_EQ(List(dailyState)[6], 0);
        SetState(dailyState, id, myMissionState::COMPLETE);
        ASSERT_TRUE(missions().ClaimReward(MissionType::Daily, id));
    }
    EXPECT_EQ(List(dailyState)[6], 2);
    // Its own slot is the finishing one: claiming it does not count itself.
    ASSERT_TRUE(missions().ClaimReward(MissionType::Daily, 6, /*isFinishMission=*/true));
    EXPECT_EQ(List(dailyState)[6], 3);
    // Still 5 after the sixth claim call, since the finishing claim leaves the counter alone.
    EXPECT_EQ(List(dailyCount)[6], 5);
    // A further claim must not make the counting mission claimable again.
    SetState(dailyState, 5, myMissionState::COMPLETE);
    ASSERT_TRUE(missions().ClaimReward(MissionType::Daily, 5));
    // The count has been at or above the threshold since the fifth claim, so the state must be
    // guarded: falling back from 3 to 2 would let the reward be taken twice.
    EXPECT_EQ(List(dailyState)[6], 3);
}

// Keeps the achievement numbers in the order they are reported, so a test can check both which
// were sent and that there were no others.
struct RecordingGamesService : GamesServiceLink {
    std::vector<int> reported;
    void reportAchievement(int aId) override { reported.push_back(aId); }
};

TEST_F(MissionTest, CumulativeClaimReportsItsAchievementAndPushes) {
    RecordingGamesService service;
    // Declared after the service so that it is destroyed first; the link never outlives the object
    // it points to.
    ScopedLink<GamesServiceLink> linked(service);
    SetState(missionState, 7, myMissionState::COMPLETE); // "10000 scores", achievement 3
    SetState(missionState, 5, myMissionState::COMPLETE); // no achievement
    ASSERT_TRUE(missions().ClaimReward(MissionType::Cumulative, 7));
    ASSERT_TRUE(missions().ClaimReward(MissionType::Cumulative, 5));
    EXPECT_EQ(service.reported, (std::vector<int>{3}));
    // One push per claim: mission 5 has no achievement but is pushed all the same.
    EXPECT_EQ(scripted.SentWithKey("SetMissionDatas").size(), 2u);
}

TEST_F(MissionTest, OfflineClaimIsStoredButNotPushed) {
    device.networkReachable = false;
    SetState(dailyState, 1, myMissionState::COMPLETE);
    ASSERT_TRUE(missions().ClaimReward(MissionType::Daily, 1));
    // Looks at events of every key, so a push of gold or experience would fail here too.
    EXPECT_TRUE(scripted.sent.empty());
    // The claimed state is found under the stored name of the daily list, which shows that the
    // claim was saved and not just held in memory.
    EXPECT_EQ(Stored("curMissionList")[1], 3);
}

} // namespace
} // namespace pawvane::testing
