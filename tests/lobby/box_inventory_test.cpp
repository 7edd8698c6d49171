// A box's cat in the cat storage view: the inventory card of the cat a box gave pieces of shows
// them at once, and a cat the box unlocked opens its card from the inventory without the lobby
// being built again.
#include "lobby/box_reward_pup_control.h"
#include "lobby/box_reward_slot.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_info_view.h"
#include "lobby/cat_storage_slot.h"
#include "lobby_fixture.h"

#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class BoxInventoryTest : public LobbyFixture {};

TEST_F(BoxInventoryTest, TheCatABoxUnlocksOpensItsCardFromTheInventory) {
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

} // namespace
} // namespace pawvane::testing
