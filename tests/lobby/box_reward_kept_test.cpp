// What a box gives is kept: whenever the game stops during a box, its key is spent once and its
// whole reward kept once; the inventory card of the cat a box gave pieces of shows them at once
// (a cat the box unlocked opens its card from the inventory without the lobby being built again);
// and no run starts while a box opens.
#include "lobby/box_reward_pup_control.h"
#include "lobby/box_reward_slot.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_info_view.h"
#include "lobby/cat_storage_slot.h"
#include "lobby_fixture.h"
#include "platform/ui/label.h"
#include "scenes/scenes.h"
#include "ui_driver.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class BoxRewardKeptTest : public LobbyFixture {
protected:
    // What a box may change.
    struct Held {
        int gold, jewels;
        std::vector<int> keys, pieces;
        bool operator==(const Held&) const = default;
    };
    Held Now() { return {dm().MyGold(), dm().MyJewel(), dm().haveKeyArr, dm().CatPieceArr}; }
    UIManager& RelaunchToTheLobby() {
        Relaunch();
        engine->AddSystem(scripted);
        RegisterScenes(*engine);
        return OpenLobby();
    }
    void DropABronzeKey() {
        Tap(Named("KeysTab"));
        Settle();
        UIDriver driver(*engine);
        const GameObject& slot = Named("KeySlot_1");
        driver.Drag(slot, driver.VirtualPoint(Named("CageDrop")) - driver.VirtualPoint(slot));
    }
};

// The game stopped before the box's reveal, just after it, or with its reward popup open: the key
// is spent once and the row shown is kept whole (a box not revealed yet is revealed by the next
// lobby, which opens its popup); closing that popup, twice, and a further relaunch pay nothing.
TEST_F(BoxRewardKeptTest, ABoxIsKeptWholeAndOnceWheneverTheGameStops) {
    struct Case {
        const char* when;
        double after; // seconds after the key's drop
    };
    const Case cases[] = {
        {"before the reveal", 1.0}, {"just after the reveal", 2.05}, {"with its popup open", 4.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        UIManager& ui = OpenLobby([this] {
            SetRelay({0});
            HoldKeys({0, 1, 0, 0});
        });
        const Held before = Now();
        DropABronzeKey();
        ASSERT_TRUE(ui.isBoxGetAnim);
        StepSeconds(c.after);
        std::optional<BoxData> won = ui.boxReward->curBoxData;

        UIManager& again = RelaunchToTheLobby();
        const bool revealedNow = again.curOpenPopup == again.boxReward;
        EXPECT_EQ(revealedNow, !won) << "the next lobby reveals a box it finds unrevealed";
        if (!won) won = again.boxReward->curBoxData;
        ASSERT_TRUE(won);
        Held kept = before;
        kept.keys[1] -= 1;
        kept.gold += won->rCount_1;
        kept.jewels += won->rCount_2;
        kept.pieces.at(static_cast<size_t>(won->rCatId)) += won->rCount_3;
        EXPECT_EQ(Now(), kept);
        EXPECT_EQ(again.GameMoneysData[0]->text, engine->localization().FormatNumber(kept.gold));

        if (revealedNow) {
            Settle();
            Tap(Named("BoxRewardOk"));
            Settle();
            again.boxReward->ClosePupTPTS();
            StepFrames(2);
            EXPECT_EQ(again.curOpenPopup, nullptr);
            EXPECT_EQ(Now(), kept) << "closing the popup pays nothing";
        }
        UIManager& third = RelaunchToTheLobby();
        EXPECT_NE(third.curOpenPopup, third.boxReward) << "no box waits any more";
        EXPECT_EQ(Now(), kept);
    }
}

TEST_F(BoxRewardKeptTest, TheCatABoxUnlocksOpensItsCardFromTheInventory) {
    UIManager& ui = OpenLobby([this] {
        SetRelay({0});
        dm().setUserStateListData(DataListType::haveKeyList, 1, 5);
    });
    Tap(Named("CatsTab"));
    Settle();
    // Boxes until one gives a cat the player did not own (the draw is the engine's, seeded).
    int won = -1;
    for (int box = 0; box < 5 && won < 0; ++box) {
        ASSERT_TRUE(ui.ClickKeySlot(KeyGrade::Bronze));
        StepSeconds(2.1);
        ASSERT_TRUE(ui.boxReward->curBoxData);
        const int cat = ui.boxReward->curBoxData->rCatId;
        const bool isNew = ui.boxReward->BoxRewards[2]->NewTxt->activeSelf();
        StepSeconds(2.5);
        Tap(Named("BoxRewardOk"));
        Settle();
        if (isNew) won = cat;
    }
    ASSERT_GE(won, 0) << "five boxes gave no new cat";
    const CatStorageSlot& card = *ui.CatInfo->CatInvenList.at(static_cast<size_t>(won));
    EXPECT_TRUE(card.isEnable) << "the card shows the cat owned";
    Tap(Named("CatInvCard_" + std::to_string(won)));
    Tap(Named("UpgradeButton"));
    Settle();
    ASSERT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.CatInfoPup));
    EXPECT_EQ(ui.CatInfoPup->curSelectCat.CIdx, won);
}

TEST_F(BoxRewardKeptTest, NoRunStartsWhileABoxOpens) {
    struct Case {
        const char* when;
        double after; // seconds after the key's drop
    };
    const Case cases[] = {
        {"before the reveal", 1.0}, {"after the reveal", 3.0}, {"with its popup open", 4.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        UIManager& ui = OpenLobby([this] {
            SetRelay({0});
            dm().setUserStateListData(DataListType::haveKeyList, 1, 1);
        });
        Tap(Named("KeysTab"));
        Settle();
        UIDriver driver(*engine);
        const GameObject& slot = Named("KeySlot_1");
        driver.Drag(slot, driver.VirtualPoint(Named("CageDrop")) - driver.VirtualPoint(slot));
        ASSERT_TRUE(ui.isBoxGetAnim);
        const int gold = dm().MyGold();
        StepSeconds(c.after);
        // The start that the Start button and the game-start popup call, then Return.
        ui.StartInGame();
        Key(KeyCode::Return);
        StepSeconds(0.5);
        ASSERT_EQ(Scene(), static_cast<int>(SceneEnum::Lobby));
        StepSeconds(4);
        if (ui.curOpenPopup == ui.boxReward) Tap(Named("BoxRewardOk"));
        Settle();
        EXPECT_FALSE(ui.BoxPending());
        EXPECT_GT(dm().MyGold(), gold) << "the box's gold booked";
    }
}

} // namespace
} // namespace pawvane::testing
