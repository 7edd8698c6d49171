// The lobby over a booted profile, played through its widgets: what the header shows, the map
// choice with its locks and the ids it reads, the start of a run, the back key's rules, the
// badges and the day check on entering the lobby.
#include "data/mission_data_manager.h"
#include "lobby/cat_select_btn.h"
#include "lobby/common_pup_control.h"
#include "lobby_fixture.h"
#include "platform/preference_store.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class UIManagerTest : public LobbyFixture {
protected:
    bool Shows(const char* name) const { return engine->Find(name) != nullptr; }
    bool CommonOpen(const UIManager& ui) const { return ui.curOpenPopup == ui.commonPup; }
};

TEST_F(UIManagerTest, TheHeaderShowsTheProfileAndALockedStoredMapFallsBack) {
    UIManager& ui = OpenLobby([this] {
        dm().MyGold(12345);
        dm().MyJewel(7);
        dm().MyName("Mittens");
        dm().CurLevelExp(30);
        SetRelay({5, 2});
        // Id 3000 is index 2. As that map is locked, the lobby shows index 0 and also writes 1000
        // back, so the stored choice is replaced and not just ignored.
        dm().MapNum(3000); // Cloud, not reached yet
    });
    const LevelData* row = dm().getCurLevelData(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ui.GameMoneysData[0]->text, "12,345");
    EXPECT_EQ(ui.GameMoneysData[1]->text, "7");
    EXPECT_EQ(ui.UserLevelDatas[0]->text, "1");
    EXPECT_EQ(ui.UserLevelDatas[1]->text, "30/" + std::to_string(row->NextLevelEXP));
    EXPECT_EQ(ui.UserLevelDatas[2]->text, "Mittens");
    EXPECT_FLOAT_EQ(ui.userEXPBar->fillAmount, 30.0f / static_cast<float>(row->NextLevelEXP));
    EXPECT_EQ(ShownCat(ui), 5);
    EXPECT_EQ(ui.curMapNum, 0);
    EXPECT_EQ(dm().MapNum(), 1000);
    // Entry 0 is the arrow to the previous map, hidden on the first map; entry 1 leads on to the
    // next.
    EXPECT_FALSE(ui.MapArrowImgs[0]->activeSelf());
    EXPECT_TRUE(ui.MapArrowImgs[1]->activeSelf());
    EXPECT_FALSE(ui.StartLockObj->activeSelf());
    EXPECT_TRUE(ui.StartBtn->isEnabled());
}

TEST_F(UIManagerTest, TheRelayButtonsShowTheRelayAndItsLockedSlots) {
    UIManager& ui = OpenLobby([this] { SetRelay({5, 2}); });
    ASSERT_EQ(ui.CatBtnArr.size(), 4u);
    const CatSelectBtn& first = *ui.CatBtnArr[0];
    EXPECT_EQ(first.CatIdx, 5);
    EXPECT_TRUE(first.CatImg->gameObject().activeSelf());
    EXPECT_EQ(first.CatImg->spriteName, "Sprite_Cat05");
    EXPECT_FALSE(ui.CatBtnArr[1]->IsLock);
    EXPECT_EQ(ui.CatBtnArr[1]->CatImg->spriteName, "Sprite_Cat02");
    // The relay holds two cats, so slots 2 and 3 show no picture whether they are locked or merely
    // empty.
    for (size_t slot = 2; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const CatSelectBtn& b = *ui.CatBtnArr[slot];
        // In this list 1 means locked, the reverse of mapState, where 1 means open.
        EXPECT_EQ(b.IsLock, dm().getUserStateListData(DataListType::selectCatSlotList,
                                                      static_cast<int>(slot)) == 1);
        EXPECT_EQ(b.LockObj->activeSelf(), b.IsLock);
        EXPECT_FALSE(b.CatImg->gameObject().activeSelf());
    }
}

TEST_F(UIManagerTest, ArrowsWalkTheMapListAndALockedMapCannotStart) {
    // Only index 1 is opened here, which leaves index 2 as the locked map the walk runs into.
    UIManager& ui = OpenLobby([this] { dm().setUserStateListData(DataListType::mapState, 1, 1); });
    const int maps = static_cast<int>(dm().mapStateArr.size());
    ASSERT_GE(maps, 3) << "the shipped map list";
    struct Step {
        bool next;
        int map;
        bool open;
    };
    // From index 0 the walk goes 1, 2, 1, 0 and stores 2000, 3000, 2000, 1000. A locked map can be
    // looked at and is stored too; only starting it is barred.
    const Step steps[] = {{true, 1, true}, {true, 2, false}, {false, 1, true}, {false, 0, true}};
    for (const Step& s : steps) {
        Tap(Named(s.next ? "NextMap" : "PreviousMap"));
        EXPECT_EQ(ui.curMapNum, s.map);
        EXPECT_EQ(dm().MapNum(), (s.map + 1) * 1000) << "the choice is stored";
        EXPECT_EQ(ui.StartLockObj->activeSelf(), !s.open) << "map " << s.map;
        EXPECT_EQ(ui.mapLockTxt->gameObject().activeSelf(), !s.open);
        EXPECT_EQ(ui.StartBtn->isEnabled(), s.open);
        EXPECT_EQ(ui.MapArrowImgs[0]->activeSelf(), s.map > 0) << "none before the first map";
    }
    Tap(Named("NextMap"));
    Tap(Named("NextMap"));
    EXPECT_EQ(ui.mapLockTxt->AddCenterData, 3) << "the locked map's number";
    const int plays = dm().GameCount();
    Key(KeyCode::Return); // the start button's key: the button is disabled
    // Gives a wrongly accepted start time to change the scene, so the checks below would notice
    // it.
    StepFrames(2);
    EXPECT_EQ(Scene(), 1) << "a locked map does not start";
    EXPECT_EQ(dm().GameCount(), plays);
}

TEST_F(UIManagerTest, StoredMapIdsAreReadByTheirMapList) {
    struct Case {
        int stored;
        int open; // the highest open map index
        int index;
    };
    // An id the lobby does not know reads as the Forest; so does a map that is still locked.
    const Case cases[] = {{2000, 1, 1}, {2500, 1, 0}, {4000, 3, 3}, {4000, 1, 0}, {-1, 1, 0}};
    OpenLobby();
    const int maps = static_cast<int>(dm().mapStateArr.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Every map after the first is written each time, because the profile carries over between
        // cases: 4000 opens indices 1 to 3, and the next case needs 2 and 3 locked again.
        for (int m = 1; m < maps; ++m)
            dm().setUserStateListData(DataListType::mapState, m, m <= c.open ? 1 : 0);
        dm().MapNum(c.stored);
        dm().SetNewScene(SceneEnum::Lobby);
        StepFrames(static_cast<int>(0.6 / kFrameSeconds));
        ASSERT_NE(UIManager::instance, nullptr);
        EXPECT_EQ(UIManager::instance->curMapNum, c.index);
        // The fallback is saved as well: a stored 2500 shows index 0 and leaves 1000 in the
        // profile.
        EXPECT_EQ(dm().MapNum(), (c.index + 1) * 1000);
    }
}

TEST_F(UIManagerTest, StartOpensTheRunOnTheChosenMapAndCountsThePlayOnce) {
    OpenLobby([this] {
        dm().setUserStateListData(DataListType::mapState, 1, 1);
        // Gold for the paid start, which the popup takes before the run begins.
        dm().MyGold(5000);
    });
    Tap(Named("NextMap"));
    // Both counters are read before the start, so the test checks their growth and not their
    // totals.
    const int plays = dm().GameCount();
    const int runs = dm().getUserStateListData(DataListType::missionCount, 6);
    Tap(Named("StartButton")); // a paid map: the game-start popup asks first
    Settle();
    Key(KeyCode::Return); // its gold start
    Key(KeyCode::Return); // pressed again before the scene changes
    // Two presses raise each counter by one, not two: the second must find the start already under
    // way.
    EXPECT_EQ(dm().GameCount(), plays + 1);
    EXPECT_EQ(dm().getUserStateListData(DataListType::missionCount, 6), runs + 1);
    // The scene changes over several frames, and gc() is only used once the controller exists.
    ASSERT_TRUE(StepUntil([] { return GameController::instance != nullptr; }, 2));
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(gc().currentStage, 2000);
}

TEST_F(UIManagerTest, TheBackKeyClosesThePopupReturnsHomeAndThenAsksToQuit) {
    UIManager& ui = OpenLobby();
    // Away from home the back key comes home first.
    Tap(Named("CatsTab"));
    EXPECT_EQ(ui.saveCid, 1);
    EXPECT_FALSE(ui.HomeBtn->value());
    Key(KeyCode::Escape);
    EXPECT_TRUE(ui.HomeBtn->value());
    EXPECT_EQ(ui.saveCid, 0);
    // The tab switches at once, but the camera slides home over some frames, so its position is
    // checked after settling.
    Settle();
    EXPECT_EQ(ui.CameraTP->transform().localPosition.x, 0);
    // The press that led home must not also open the quit question.
    EXPECT_FALSE(CommonOpen(ui));

    // At home it asks; the key again closes the question without an answer.
    Key(KeyCode::Escape);
    EXPECT_TRUE(CommonOpen(ui));
    // The common popup serves several questions, so its type is checked as well as its being open.
    EXPECT_EQ(ui.commonPup->curType, CommonPupType::gamequit);
    Settle();
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    EXPECT_FALSE(engine->quitRequested());

    // Yes quits.
    Key(KeyCode::Escape);
    Settle();
    Tap(Named("YesButton"));
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(UIManagerTest, TheBackKeyWaitsWhileTheLobbyTutorialRuns) {
    UIManager& ui = OpenLobby();
    // The flag alone stands for a running tutorial; without it this same key at home would open
    // the quit question.
    ui.isTutoPlay = true;
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr);
}

TEST_F(UIManagerTest, BadgesCountNewCatsAndKeys) {
    UIManager& ui = OpenLobby([this] {
        dm().setUserStateListData(DataListType::catState, 3, static_cast<int>(CatState::unlock));
        dm().setUserStateListData(DataListType::haveKeyList, 2, 2);
    });
    EXPECT_EQ(ui.newCatCount, 1);
    EXPECT_TRUE(ui.newObjectSets[UIManager::kNewCatBadge]->activeSelf());
    EXPECT_EQ(ui.newCountData[UIManager::kNewCatBadge]->text, "N");
    // A lower bound, as keys in other slots, such as a free key in slot 0, may add to the two
    // given here.
    EXPECT_GE(ui.newKeyCount, 2);
    EXPECT_TRUE(ui.newObjectSets[UIManager::kKeyBadge]->activeSelf());
}

TEST_F(UIManagerTest, EnteringTheLobbyRunsTheDayCheckAndTheFreeKey) {
    // A first lobby ever: the day check starts the day and hands out the free key.
    Boot();
    // Without this entry the next lobby counts as the first ever. It has to go after the boot and
    // before the scene opens.
    prefs->DeleteKey("TodayFirst");
    const int normal = dm().getUserStateListData(DataListType::haveKeyList, 0);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(static_cast<int>(0.6 / kFrameSeconds));
    ASSERT_NE(UIManager::instance, nullptr);
    EXPECT_TRUE(prefs->HasKey("TodayFirst"));
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 0), normal + 1);
    EXPECT_TRUE(UIManager::instance->newObjectSets[UIManager::kKeyBadge]->activeSelf());

    // The next day the daily missions start again.
    dm().setUserStateListData(DataListType::dailyCount, 0, 3);
    // The clock moves on a whole day before the lobby is entered again, since the day check runs
    // on entry.
    clock.Advance(24 * 3600);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(static_cast<int>(0.6 / kFrameSeconds));
    EXPECT_EQ(dm().getUserStateListData(DataListType::dailyCount, 0), 0);
}

} // namespace
} // namespace pawvane::testing
