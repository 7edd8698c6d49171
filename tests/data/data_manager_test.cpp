// DataManager: profile properties, the state lists, the user-level table and the run carry-over.
#include "data/cat_data_manager.h"
#include "data/mission_data_manager.h"
#include "data/run_link.h"
#include "data_fixture.h"

namespace pawvane::testing {
namespace {

using enum DataListType;

// Exercises the player profile from the outside: a test changes a property or a list through
// DataManager, then compares the value it reads back with the key in the store, because the two
// can differ. Boot() alone leaves the state lists unloaded, so list tests either use BootToLobby()
// or prepare the store after Boot() and call LocalInitData() themselves. Later tests cover the
// values carried from one map to the next and what quitting sends to the scripted backend. FakeRun
// takes the place of the running game there.
class DataManagerTest : public DataFixture {};

TEST_F(DataManagerTest, EmptyStoreReadsDefaultsAndStoresSome) {
    Boot();
    // Has to come before the first MyLevel() call, since that read itself stores the default 1.
    EXPECT_FALSE(prefs->HasKey("MyLevel"));
    EXPECT_EQ(dm().MyLevel(), 1);
    EXPECT_EQ(prefs->GetInt("MyLevel"), 1);
    EXPECT_EQ(dm().MapNum(), 1000);
    EXPECT_EQ(prefs->GetInt("MapSelect"), 1000);
    EXPECT_EQ(dm().curPackageItemID(), 1);
    EXPECT_EQ(prefs->GetInt("PackageItemID"), 1);
    EXPECT_FALSE(dm().getCurPackageItemBuy());
    EXPECT_EQ(dm().MyGold(), 0);
    EXPECT_FALSE(prefs->HasKey("MyGold")); // read-only defaults are not stored
    EXPECT_EQ(dm().MyName(), "");
    EXPECT_FALSE(dm().isGameRate());
    // The free-key charge starts on first read, at the unbiased clock's time, in ISO 8601.
    EXPECT_EQ(dm().FreeKeyChargeTime(), "2024-03-05T09:00:00");
    EXPECT_EQ(prefs->GetString("FreeKeyChargeTime"), "2024-03-05T09:00:00");
}

TEST_F(DataManagerTest, LanguageFollowsTheDeviceOnlyWhenUnset) {
    device.language = "Korean";
    Boot();
    EXPECT_EQ(dm().myLanguage(), "Korean");
    dm().myLanguage("Japanese");
    device.language = "English";
    // The store survives the restart while the device now says English, so reading Japanese
    // afterwards shows that the saved choice wins over the device.
    Restart();
    Boot();
    EXPECT_EQ(dm().myLanguage(), "Japanese");
}

TEST_F(DataManagerTest, EmptyStoreLanguageIsEnglishOnANonKoreanDevice) {
    device.language = "Russian";
    Boot();
    // Reads the store directly: the language is already saved by the boot, without a call to
    // myLanguage().
    EXPECT_EQ(prefs->GetString("Language"), "English");
}

TEST_F(DataManagerTest, AddingSettersAddAndReplacingSettersReplace) {
    Boot();
    dm().MyGold(100);
    // Spending is a negative add: 0 + 100 - 30 = 70. Passing a new total here would add it to the
    // old one.
    dm().MyGold(-30);
    EXPECT_EQ(dm().MyGold(), 70);
    dm().MyJewel(5);
    dm().MyJewel(5);
    EXPECT_EQ(dm().MyJewel(), 10);
    dm().MyLevel(2); // from the default 1
    EXPECT_EQ(dm().MyLevel(), 3);
    dm().CurLevelExp(40);
    dm().CurLevelExp(2);
    EXPECT_EQ(dm().CurLevelExp(), 42);
    dm().GameCount(1);
    EXPECT_EQ(dm().GameCount(), 1);
    dm().BestScore(500);
    // A lower score replaces the higher one. The setter does not keep a maximum, so a caller that
    // wants the best must compare first.
    dm().BestScore(200);
    EXPECT_EQ(dm().BestScore(), 200);
    dm().MapNum(3000);
    EXPECT_EQ(dm().MapNum(), 3000);
    dm().setGoogleAchieve("achievement_x");
    EXPECT_TRUE(dm().getGoogleAchieve("achievement_x"));
    EXPECT_FALSE(dm().getGoogleAchieve("achievement_y"));
}

TEST_F(DataManagerTest, FreshProfileLists) {
    BootToLobby();
    EXPECT_EQ(List(selectCatList), (std::vector<int>{0, -1, -1, -1}));
    EXPECT_EQ(List(selectCatLvList), (std::vector<int>{1, 0, 0, 0}));
    // In this list 0 is an open slot and 1 a locked one, so a new player starts with two open
    // slots.
    EXPECT_EQ(List(selectCatSlotList), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(List(mapState), (std::vector<int>{1, 0, 0, 0})); // the boot scene's 4 maps
    std::vector<int> cats(16, 0);
    cats[0] = 3;
    EXPECT_EQ(List(catState), cats);
    // The same vector is reused: the starter cat has state 3, but one piece and level 1.
    cats[0] = 1;
    EXPECT_EQ(List(catPiece), cats);
    EXPECT_EQ(List(catLevel), cats);
    EXPECT_EQ(List(missionState), std::vector<int>(19, 0));
    EXPECT_EQ(List(missionCount), std::vector<int>(19, 0));
    EXPECT_EQ(List(dailyState), std::vector<int>(8, 0));
    EXPECT_EQ(List(dailyCount), std::vector<int>(8, 0));
    // Every list is written to the store as it is created.
    EXPECT_EQ(Stored("SelectCatSlotStateList"), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(Stored("CatLevelDatas"), cats);
    // The daily mission states are stored under this key, despite its name; a write to dailyState
    // shows up here too.
    EXPECT_EQ(Stored("curMissionList"), std::vector<int>(8, 0));
}

TEST_F(DataManagerTest, StoredListsGrowWithTheTablesAndLongerOnesLoadWhole) {
    Boot();
    // A catalogue of 7 cats over a stored list of 5: padded with zeros and written back.
    CatDataManager::instance->CatDataList.resize(7);
    // Written between Boot() and LocalInitData(), because the lists are read from the store only
    // in the latter.
    prefs->SetIntArray("CatStateList", std::vector<int>{3, 1, 4, 0, 1});
    prefs->SetIntArray("CatPieceList", std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9});
    dm().LocalInitData();
    EXPECT_EQ(List(catState), (std::vector<int>{3, 1, 4, 0, 1, 0, 0}));
    EXPECT_EQ(Stored("CatStateList"), (std::vector<int>{3, 1, 4, 0, 1, 0, 0}));
    EXPECT_EQ(List(catPiece), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Stored("CatPieceList"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(DataManagerTest, InitUserLocalDataBuildsByType) {
    Boot();
    // The last argument sets how many leading entries take the first value: 0 gives one, 1 gives
    // two, and 2 fills this list of three. The rest take the second value. A list shorter than
    // that head is simply cut, as with the single entry of "d", and a count of 0 gives an empty
    // list.
    EXPECT_EQ(dm().initUserLocalData("a", 4, 7, 2, 0), (std::vector<int>{7, 2, 2, 2}));
    EXPECT_EQ(dm().initUserLocalData("b", 4, 7, 2, 1), (std::vector<int>{7, 7, 2, 2}));
    EXPECT_EQ(dm().initUserLocalData("c", 3, 7, 2, 2), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(dm().initUserLocalData("d", 1, 7, 2, 1), (std::vector<int>{7}));
    EXPECT_EQ(dm().initUserLocalData("e", 0, 7, 2, 0), (std::vector<int>{}));
    EXPECT_EQ(Stored("b"), (std::vector<int>{7, 7, 2, 2}));
}

TEST_F(DataManagerTest, AStoredListThatNoLongerOpensStartsFromItsDefaults) {
    Boot();
    // A value stored under another key fails to open under this one: it reads as absent.
    prefs->SetString("CatStateList", "not an array");
    dm().LocalInitData();
    EXPECT_EQ(List(catState)[0], 3); // the starter cat is still owned
    EXPECT_EQ(Stored("CatStateList")[0], 3);
}

TEST_F(DataManagerTest, ListWritesAddOrReplaceByList) {
    BootToLobby();
    dm().setUserStateListData(haveKeyList, 1, 2);
    // The repeated write tells the two kinds apart: keys add up, 2 + 2 = 4, while the relay slot
    // below still reads 5 after two writes of 5.
    dm().setUserStateListData(haveKeyList, 1, 2);
    EXPECT_EQ(dm().getUserStateListData(haveKeyList, 1), 4);
    dm().setUserStateListData(selectCatList, 1, 5);
    dm().setUserStateListData(selectCatList, 1, 5);
    EXPECT_EQ(dm().getUserStateListData(selectCatList, 1), 5);
    // Pieces add as well: the starter's single piece and -1 make 0.
    dm().setUserStateListData(catPiece, 0, -1);
    EXPECT_EQ(dm().getUserStateListData(catPiece, 0), 0);
    dm().setUserStateListData(missionCount, 3, 10);
    dm().setUserStateListData(dailyCount, 2, 10);
    dm().setUserStateListData(dailyState, 2, 2);
    // Replaces the state: adding would have left 2 + 3 = 5 instead of 3.
    dm().setUserStateListData(dailyState, 2, 3);
    EXPECT_EQ(List(missionCount)[3], 10);
    EXPECT_EQ(List(dailyCount)[2], 10);
    EXPECT_EQ(List(dailyState)[2], 3);
    EXPECT_EQ(Stored("HaveKeyList"), (std::vector<int>{0, 4, 0, 0}));
    EXPECT_EQ(Stored("SelectCatList"), (std::vector<int>{0, 5, -1, -1}));
    EXPECT_EQ(Stored("curMissionList")[2], 3);
}

TEST_F(DataManagerTest, CatLevelWritesMirrorIntoTheRelaySlotHoldingTheCat) {
    BootToLobby();
    // Puts cat 3 into relay slot 2. The level write that follows finds it there, so entry 2 of the
    // slot levels becomes 4 along with the cat's own level.
    dm().setUserStateListData(selectCatList, 2, 3);
    dm().setUserStateListData(catLevel, 3, 4);
    EXPECT_EQ(List(catLevel)[3], 4);
    EXPECT_EQ(List(selectCatLvList), (std::vector<int>{1, 0, 4, 0}));
    EXPECT_EQ(Stored("SelectCatLvList"), (std::vector<int>{1, 0, 4, 0}));
    // A cat in no slot changes only its own level.
    dm().setUserStateListData(catLevel, 5, 2);
    EXPECT_EQ(List(catLevel)[5], 2);
    EXPECT_EQ(List(selectCatLvList), (std::vector<int>{1, 0, 4, 0}));
}

TEST_F(DataManagerTest, NoneAndOutsideEntriesAreNeutral) {
    BootToLobby();
    EXPECT_EQ(dm().getUserStateListData(none, 0), 0);
    EXPECT_EQ(dm().getUserStateListData(static_cast<DataListType>(13), 0), 0);
    EXPECT_EQ(dm().getUserStateListData(haveKeyList, 4), 0);
    EXPECT_EQ(dm().getUserStateListData(haveKeyList, -1), 0);
    // With the key gone, a write to the store would bring it back, so its absence below proves
    // that the refused calls saved nothing.
    prefs->DeleteKey("HaveKeyList");
    dm().setUserStateListData(none, 0, 1);
    dm().setUserStateListData(static_cast<DataListType>(-2), 0, 1);
    EXPECT_FALSE(prefs->HasKey("HaveKeyList"));
    // Lists never grow on a write: an entry outside the list is refused, nothing is written.
    dm().setUserStateListData(haveKeyList, 4, 1);
    dm().setUserStateListData(catLevel, 99, 3);
    EXPECT_EQ(List(haveKeyList).size(), 4u);
    EXPECT_FALSE(prefs->HasKey("HaveKeyList"));
    // The refused level for cat 99 does not reach the relay slots' levels either.
    EXPECT_EQ(List(selectCatLvList), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(DataManagerTest, DatalistEmptyLooksAtTheMapListOnly) {
    Boot();
    EXPECT_TRUE(dm().isDatalistEmpty());
    // An empty mission table makes the mission list legitimately empty, which must not pass for a
    // profile that has not been loaded.
    dm().MissionManager->LoadTable(""); // no missions at all
    dm().LocalInitData();
    EXPECT_TRUE(List(missionState).empty());
    EXPECT_FALSE(dm().isDatalistEmpty());
    // The cat lists are still filled, yet clearing the map list alone makes the profile count as
    // empty.
    dm().mapStateArr.clear();
    EXPECT_TRUE(dm().isDatalistEmpty());
}

TEST_F(DataManagerTest, UserLevelTable) {
    Boot();
    ASSERT_EQ(dm().LevelDataList.size(), 20u);
    // Levels run from 1 to 20. The last row exists but asks for no further experience and grants
    // no gold; 0 and 21 give null, so callers must check the pointer.
    ASSERT_NE(dm().getCurLevelData(20), nullptr);
    EXPECT_EQ(dm().getCurLevelData(20)->NextLevelEXP, 0);
    EXPECT_EQ(dm().getCurLevelData(20)->LevelUpRewardGold, 0);
    EXPECT_EQ(dm().getCurLevelData(0), nullptr);
    EXPECT_EQ(dm().getCurLevelData(21), nullptr);
}

TEST_F(DataManagerTest, DailyMaxCountIsTheTargetOfTheKindTwentyMission) {
    Boot();
    EXPECT_EQ(dm().dailyMaxCount, dm().MissionManager->missionDailyList[6].mCondition_3);
    // Keeps the comparison above from passing merely because both sides are 0.
    EXPECT_GT(dm().dailyMaxCount, 0);
    EXPECT_EQ(engine->targetFrameRate, 60);
}

// Its score and coins differ on purpose from those passed to SetNextMapInfo below, so the test can
// tell which source each result came from.
struct FakeRun : RunLink {
    int OpenNowScore() const override { return 1200; }
    int NowCoin() const override { return 80; }
    int CurrentStage() const override { return 1000; } // Forest
};

TEST_F(DataManagerTest, NextMapCarriesTheRunAndRecordsTheMapsMissions) {
    BootToLobby();
    FakeRun run;
    // Declared after the run, so the link is cleared before the object it points to is destroyed.
    ScopedLink<RunLink> linked(run);
    dm().currentRelayCnt = 2;
    // The arguments become the carried values: score 5000.5 and 300 coins. The mission counts take
    // 1200 and 80 from the linked run instead, and its stage 1000 selects the Forest missions.
    dm().SetNextMapInfo(40.5f, 30, 2, 5000.5f, 300);
    EXPECT_FLOAT_EQ(dm().currentHP, 40.5f);
    EXPECT_FLOAT_EQ(dm().currentSP, 30);
    EXPECT_EQ(dm().currentKeyValue, 2);
    EXPECT_FLOAT_EQ(dm().currentScore, 5000.5f);
    EXPECT_EQ(dm().currentCoin, 300);
    EXPECT_TRUE(dm().isNext);
    EXPECT_EQ(dm().currentRelayCnt, 2);
    EXPECT_EQ(List(missionCount)[0], 1200); // Forest score
    EXPECT_EQ(List(missionCount)[2], 80);   // Forest gold
    // The scene index is checked only after a frame has run.
    Step();
    EXPECT_EQ(dm().GetCurSceneIDX(), 2);
}

TEST_F(DataManagerTest, ResetValueLeavesTheRunCounters) {
    Boot();
    dm().currentRelayCnt = 3;
    dm().currentCoin = 9;
    // Gives the fields a value other than zero first, so that the zero sums below show a real
    // reset. None is negative, so they cannot cancel out.
    dm().currentHP = dm().currentSP = dm().currentScore = dm().playTime_ = 1;
    dm().currentKeyValue = dm().currentSkillCnt = 2;
    dm().isNext = true;
    dm().avoidTotal = 7;
    dm().destroyObsTotal = 8;
    dm().ResetValue();
    EXPECT_EQ(dm().currentRelayCnt + dm().currentCoin + dm().currentKeyValue + dm().currentSkillCnt,
              0);
    EXPECT_EQ(dm().currentHP + dm().currentSP + dm().currentScore + dm().playTime_, 0);
    EXPECT_TRUE(dm().isNext);
    EXPECT_EQ(dm().avoidTotal, 7);
    EXPECT_EQ(dm().destroyObsTotal, 8);
}

TEST_F(DataManagerTest, QuittingPushesTheProfileOnlyOnceTheListsAreLoaded) {
    Boot();
    // The lists are still empty at this point; sending them would put an empty profile over the
    // one the backend holds.
    engine->Quit();
    EXPECT_TRUE(scripted.sent.empty());
}

TEST_F(DataManagerTest, QuittingWithLoadedListsPushesTheWholeProfile) {
    BootToLobby();
    engine->Quit();
    // The user record goes first and the twelve lists follow in a second event.
    ASSERT_EQ(scripted.sent.size(), 2u);
    EXPECT_EQ(scripted.sent[0].key, "SetUserData");
    EXPECT_EQ(scripted.sent[1].key, "SetUserDataListAll");
}

} // namespace
} // namespace pawvane::testing
