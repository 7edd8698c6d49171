// The lobby tutorial a new player's first lobby goes through, played by taps, a drag and keys:
// the key opens the first box, its reward popup closes onto the relay step, the new cat goes
// into relay slot 1 through the cat list (never cat 0), and Start begins the first run; the skip
// button ends it from the relay step on; either way it never shows again.
#include "lobby/box_reward_pup_control.h"
#include "lobby/box_reward_slot.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/cat_storage_slot.h"
#include "lobby/common_pup_control.h"
#include "lobby/key_slot_btn.h"
#include "lobby/tutorial_control.h"
#include "lobby_fixture.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input_system.h"
#include "scenes/scenes.h"
#include "ui_driver.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class LobbyTutorialTest : public LobbyFixture {
protected:
    // A new player's first lobby: no tutorial done, the first day check still to come (it hands
    // out the free key the tutorial uses).
    UIManager& OpenAsNewPlayer() {
        Boot(false, false);
        prefs->DeleteKey("TodayFirst");
        dm().SetNewScene(SceneEnum::Lobby);
        StepFrames(2);
        Settle();
        return *UIManager::instance;
    }
    TutorialControl& tuto() const { return *UIManager::instance->LobbyTuto; }
    bool Shown(const char* name) const {
        const GameObject* o = engine->Find(name);
        return o && o->activeInHierarchy();
    }
    static bool OnScreen(const Widget& w) { return std::fabs(w.worldCenter().x) < 360; }
    void DragTheKey() {
        UIDriver ui(*engine);
        ui.Drag(Named("TutoKey"), {340, 0});
    }
    // From the drop of the key to the reward popup: four seconds, then its slide.
    void WaitForTheBox() {
        StepSeconds(4.1);
        Settle();
    }
};

TEST_F(LobbyTutorialTest, ANewPlayerIsWalkedFromTheFirstBoxToTheFirstRun) {
    UIManager& ui = OpenAsNewPlayer();
    ASSERT_TRUE(ui.isTutoPlay);
    EXPECT_EQ(tuto().curTutoIdx, 0);
    EXPECT_EQ(ui.saveCid, TutorialControl::kKeysView);
    EXPECT_TRUE(Shown("TutoKeyStep"));
    EXPECT_FALSE(Shown("TutoSkipButton")) << "no skipping the first box";
    const int keys = dm().getUserStateListData(DataListType::haveKeyList, 0);
    ASSERT_EQ(keys, 1) << "the first day's free key";
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr) << "the back key waits for the tutorial";

    // The key, dragged: the box opens, and the cover goes while it does.
    const int gold = dm().MyGold();
    DragTheKey();
    EXPECT_TRUE(tuto().isGetCat);
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 0), 0);
    const KeySlotBtn& freeSlot = *ui.myKeySlotBtnArr[0];
    EXPECT_EQ(freeSlot.keyCountTxt->text, "x0") << "the free key's slot shows the key used";
    EXPECT_FALSE(freeSlot.isUsed);
    EXPECT_TRUE(freeSlot.keyTimer->gameObject().activeSelf()) << "and the charge it started";
    EXPECT_FALSE(tuto().bg->gameObject().activeSelf());
    EXPECT_FALSE(Shown("TutoKeyStep"));
    tuto().ClickSkipBtn(); // the skip is refused while the box opens
    EXPECT_TRUE(ui.isTutoPlay);
    WaitForTheBox();
    ASSERT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.boxReward));
    const BoxData won = *ui.boxReward->curBoxData;
    EXPECT_EQ(won.rCatId, 1) << "the first box is the fixed one";
    EXPECT_EQ(ui.boxReward->BoxRewards[0]->RewardCount->text, "+" + std::to_string(won.rCount_1));
    EXPECT_EQ(ui.boxReward->BoxRewards[2]->RewardImg->spriteName, "Sprite_Cat01");
    EXPECT_TRUE(ui.boxReward->BoxRewards[2]->NewTxt->activeSelf());
    EXPECT_EQ(dm().MyGold(), gold + won.rCount_1) << "booked at the reveal";

    // Closing the reward: the relay step on the home view.
    Tap(Named("BoxRewardOk"));
    Settle();
    EXPECT_EQ(dm().MyGold(), gold + won.rCount_1);
    EXPECT_EQ(tuto().curTutoIdx, 1);
    EXPECT_EQ(ui.saveCid, TutorialControl::kHomeView);
    EXPECT_TRUE(ui.HomeBtn->value());
    EXPECT_TRUE(Shown("TutoRelayStep"));
    EXPECT_TRUE(Shown("TutoSkipButton"));

    // The shown relay slot opens the cat list for slot 1; cat 0 cannot be picked.
    Tap(Named("TutoRelaySlot"));
    Settle();
    ASSERT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.CatList));
    EXPECT_EQ(ui.CatList->CatSlotIdx, 1);
    EXPECT_FALSE(Shown("TutoRelayStep"));
    const CatStorageSlot& first = *Named("CatCard_0").GetComponent<CatStorageSlot>();
    EXPECT_FALSE(first.isEnable) << "cat 0 cannot be picked";
    EXPECT_FALSE(first.catBtn->isEnabled());
    Tap(Named("CatCard_0"));
    Settle();
    EXPECT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.CatList)) << "its tap opens nothing";
    Tap(Named("CatCard_1"));
    Settle();
    Tap(Named("EquipButton"));
    Settle();
    EXPECT_EQ(dm().getUserStateListData(DataListType::selectCatList, 1), 1);
    EXPECT_EQ(tuto().curTutoIdx, 2);
    EXPECT_EQ(ui.curOpenPopup, nullptr) << "the cat screens closed";
    EXPECT_TRUE(Shown("TutoStartStep"));
    EXPECT_TRUE(tuto().catImg->gameObject().activeSelf());
    EXPECT_EQ(tuto().catImg->spriteName, "Sprite_Cat01");

    // Start: the first run, with the run's own tutorial.
    const int plays = dm().GameCount();
    Tap(Named("TutoStartButton"));
    EXPECT_TRUE(prefs->GetBool("LobbyTuto"));
    EXPECT_FALSE(ui.isTutoPlay);
    ASSERT_TRUE(StepUntil([] { return GameController::instance != nullptr; }, 2));
    EXPECT_TRUE(gc().isTutorial);
    EXPECT_EQ(dm().GameCount(), plays) << "the tutorial's run is not counted as a play";
}

// The game stopped while the first box opens, before its reveal: the next lobby reveals it (the
// fixed first box still), its reward popup over the tutorial, whose OK goes on to the relay step.
TEST_F(LobbyTutorialTest, TheFirstBoxStoppedBeforeItsRevealIsRevealedByTheNextLobby) {
    OpenAsNewPlayer();
    DragTheKey();
    StepSeconds(1);
    Relaunch();
    engine->AddSystem(scripted);
    RegisterScenes(*engine);
    Boot(false, false);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(2);
    Settle();
    UIManager& ui = *UIManager::instance;
    ASSERT_TRUE(ui.isTutoPlay);
    ASSERT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.boxReward));
    EXPECT_EQ(ui.boxReward->curBoxData->rCatId, 1) << "the fixed first box";
    EXPECT_TRUE(ui.boxReward->BoxRewards[2]->NewTxt->activeSelf());
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 0), 0);
    EXPECT_FALSE(Shown("TutoKeyStep")) << "its key is spent";
    Tap(Named("BoxRewardOk"));
    Settle();
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    EXPECT_EQ(tuto().curTutoIdx, 1);
    EXPECT_TRUE(Shown("TutoRelayStep"));
}

TEST_F(LobbyTutorialTest, TheSkipEndsItFromTheRelayStepAndItNeverShowsAgain) {
    UIManager& ui = OpenAsNewPlayer();
    Key(KeyCode::Return); // the key used by key, as a tap does
    EXPECT_TRUE(tuto().isGetCat);
    WaitForTheBox();
    Key(KeyCode::Return); // the reward's OK
    Settle();
    ASSERT_EQ(tuto().curTutoIdx, 1);
    Tap(Named("TutoSkipButton"));
    Settle();
    EXPECT_TRUE(prefs->GetBool("LobbyTuto"));
    EXPECT_FALSE(ui.isTutoPlay);
    EXPECT_EQ(ui.saveCid, TutorialControl::kHomeView);
    EXPECT_FALSE(OnScreen(*tuto().bg)) << "the panel slid away";
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.commonPup)) << "the back key works";

    // The lobby again, as after a relaunch: no tutorial.
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(2);
    Settle();
    UIManager& again = *UIManager::instance;
    EXPECT_FALSE(again.isTutoPlay);
    EXPECT_EQ(again.LobbyTuto->curTutoIdx, -1);
    EXPECT_FALSE(OnScreen(*again.LobbyTuto->bg));
    EXPECT_FALSE(Shown("TutoKeyStep"));
}

TEST_F(LobbyTutorialTest, APlayerPastTheRunsTutorialFromAnEarlierBuildIsNotWalkedThroughIt) {
    Boot(true, false); // the run's tutorial done, the lobby's never stored
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(2);
    Settle();
    EXPECT_FALSE(UIManager::instance->isTutoPlay);
    EXPECT_EQ(tuto().curTutoIdx, -1);
    EXPECT_TRUE(prefs->GetBool("LobbyTuto"));
}

} // namespace
} // namespace pawvane::testing
