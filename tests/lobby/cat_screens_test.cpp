// The relay through the cat screens, played by taps: a relay slot opens the cat list (owned cats
// first), a card opens the cat's info card, and its equip button places the cat, swapping it with
// the slot's cat when it already runs, filling the relay from the front, never into a locked slot.
#include "data/cat_data_manager.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_info_view.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/cat_select_btn.h"
#include "lobby/cat_storage_slot.h"
#include "lobby_fixture.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Drives the cat list, the info card and the cat inventory through taps on named widgets, then
// compares the outcome with the profile behind dm() and the public fields of the UIManager.
// OpenWith writes a relay, its open slots and some bought cats in the set-up lambda given to
// OpenLobby, Place makes the three taps of one equip, and Relay reads the result back. A popup is
// settled before anything inside it is tapped. The table-driven tests open the lobby again for
// each case, so the ui reference is taken anew each time.
class CatScreensTest : public LobbyFixture {
protected:
    // The relay: each slot's cat, -1 empty, with slots 0..open-1 open and the rest locked.
    UIManager& OpenWith(const std::vector<int>& relay, int open) {
        return OpenLobby([&, this] {
            SetRelay(relay);
            // In selectCatSlotList 0 marks an open slot and 1 a locked one, so open = 2 stores 0,
            // 0, 1, 1.
            for (int slot = 0; slot < 4; ++slot)
                dm().setUserStateListData(DataListType::selectCatSlotList, slot,
                                          slot < open ? 0 : 1);
            // These are the cats the tests put into a relay or equip, so each must be owned before
            // its card can be used.
            for (int cat : {2, 3, 5})
                dm().setUserStateListData(DataListType::catState, cat,
                                          static_cast<int>(CatState::buy));
        });
    }
    // Copies the first four entries, so selectCatArr must hold at least four; the copy compares
    // directly with a case's `after`.
    std::vector<int> Relay() const {
        return {dm().selectCatArr.begin(), dm().selectCatArr.begin() + 4};
    }
    // Taps relay slot `slot`, the card of `cat` in the list, then Run with this cat.
    void Place(int slot, int cat) {
        // The slot comes first because the list keeps it in CatSlotIdx, which tells the later
        // equip where the cat was asked for.
        Tap(Named("RelaySlot_" + std::to_string(slot)));
        Settle();
        Tap(Named("CatCard_" + std::to_string(cat)));
        Settle();
        Tap(Named("EquipButton"));
        Settle();
    }
};

TEST_F(CatScreensTest, ARelaySlotOpensTheCatListWithTheOwnedCatsFirst) {
    UIManager& ui = OpenWith({5}, 2);
    Tap(Named("RelaySlot_1"));
    EXPECT_EQ(ui.curOpenPopup, ui.CatList);
    EXPECT_EQ(ui.CatList->CatSlotIdx, 1);
    const Transform& grid = ui.CatList->catGrid->transform();
    // Fatal on a mismatch, since the loop below takes every child of the grid for a card with a
    // CatStorageSlot.
    ASSERT_EQ(grid.childCount(), static_cast<int>(ui.CatList->myCatSlotList.size()));
    bool lockedSeen = false;
    // Owned and locked cards keep separate last indices, so each group must rise strictly on its
    // own: 2, 3, 5, 4, 6 passes when 4 and 6 are locked. Starting at -1 lets cat 0 come first.
    int lastOwned = -1, lastLocked = -1;
    for (int i = 0; i < grid.childCount(); ++i) {
        const CatStorageSlot& card = *grid.GetChild(i)->gameObject().GetComponent<CatStorageSlot>();
        SCOPED_TRACE(card.cData.CIdx);
        EXPECT_EQ(card.LockImgs[0]->gameObject().activeSelf(), !card.isEnable);
        if (card.isEnable) {
            EXPECT_FALSE(lockedSeen) << "an owned cat after a locked one";
            EXPECT_GT(card.cData.CIdx, lastOwned);
            lastOwned = card.cData.CIdx;
        } else {
            lockedSeen = true;
            EXPECT_GT(card.cData.CIdx, lastLocked);
            lastLocked = card.cData.CIdx;
        }
    }
    // Without a locked card the order check would prove little, and the tap below would have no
    // card to aim at, lastLocked still being -1.
    EXPECT_TRUE(lockedSeen);

    // A locked card opens nothing; Escape closes the list and forgets its slot.
    Settle();
    Tap(Named("CatCard_" + std::to_string(lastLocked)));
    EXPECT_EQ(ui.curOpenPopup, ui.CatList);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    EXPECT_EQ(ui.CatList->CatSlotIdx, -1);
}

TEST_F(CatScreensTest, EquipPlacesSwapsAndFillsTheRelayFromTheFront) {
    struct Case {
        const char* what;
        std::vector<int> relay;
        int open;
        int slot, cat;
        std::vector<int> after;
    };
    // In the swap, cat 2 runs in slot 1 and is asked for in slot 0, so cat 5 takes slot 1. In the
    // third case slot 2 is tapped, but slot 1 is the first empty one and gets cat 3. In the
    // fourth, moving cat 5 to an empty slot would only open a gap at the front, so the relay stays
    // as it was.
    const Case cases[] = {
        {"into an empty slot", {5, -1, -1, -1}, 2, 1, 2, {5, 2, -1, -1}},
        {"a running cat swaps", {5, 2, -1, -1}, 2, 0, 2, {2, 5, -1, -1}},
        {"the first empty slot first", {5, -1, -1, -1}, 3, 2, 3, {5, 3, -1, -1}},
        {"a running cat for an empty slot: nothing", {5, 2, -1, -1}, 3, 2, 5, {5, 2, -1, -1}},
        {"the lead cat replaced", {5, 2, -1, -1}, 2, 0, 3, {3, 2, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIManager& ui = OpenWith(c.relay, c.open);
        Place(c.slot, c.cat);
        EXPECT_EQ(Relay(), c.after);
        for (size_t s = 0; s < 4; ++s) {
            // An empty slot has no cat to compare a button or a level with; the comparison of the
            // whole relay has already covered it.
            if (c.after[s] < 0) continue;
            EXPECT_EQ(ui.CatBtnArr[s]->CatIdx, c.after[s]) << "slot " << s;
            // A slot that took a cat takes its level too (a cat never levelled up is at 1).
            if (c.after[s] != c.relay[s]) {
                // A swap changes both slots, so both levels are compared: a level left behind
                // would belong to the other cat.
                EXPECT_EQ(
                    dm().getUserStateListData(DataListType::selectCatLvList, static_cast<int>(s)),
                    CatDataManager::instance->CurrentLevel(c.after[s]));
            }
        }
        EXPECT_EQ(ShownCat(ui), c.after[0]) << "the lead cat's model";
        EXPECT_EQ(ui.curOpenPopup, ui.CatList) << "the list is in front again";
        Key(KeyCode::Escape);
    }
}

TEST_F(CatScreensTest, ALockedRelaySlotOpensNothing) {
    UIManager& ui = OpenWith({5}, 2);
    // With two open slots only 0 and 1 can be tapped to effect; slot 3 must leave neither a popup
    // nor a remembered slot.
    Tap(Named("RelaySlot_3"));
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    EXPECT_EQ(ui.CatList->CatSlotIdx, -1);
}

TEST_F(CatScreensTest, TheInfoCardShowsTheCatsValues) {
    UIManager& ui = OpenWith({5}, 2);
    Tap(Named("RelaySlot_1"));
    Settle();
    Tap(Named("CatCard_2"));
    Settle();
    const CatInfoPupControl& info = *ui.CatInfoPup;
    EXPECT_EQ(ui.curOpenPopup, ui.CatInfoPup);
    EXPECT_EQ(info.cPupStat, CatInfoState::Select);
    EXPECT_EQ(info.curSelectCat.CIdx, 2);
    const CatLevelData* now = CatDataManager::instance->getCatLevelData(2);
    // The expected health comes from the cat's level row rather than a fixed number, so the row
    // must exist before it is read.
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(info.CatDatas[0]->text, std::to_string(now->CatHp));
    EXPECT_TRUE(info.CatBtnOBJSet[2]->activeSelf()) << "opened from the list: equip";
    EXPECT_FALSE(info.CatBtnOBJSet[0]->activeSelf());
    Tap(Named("CatInfoClose"));
    StepFrames(12);
    EXPECT_EQ(ui.curOpenPopup, ui.CatList) << "the list takes the back key again";
}

TEST_F(CatScreensTest, LevelUpFromTheInventoryPaysItsExactCost) {
    // Declared outside the loop because the set-up lambda fills it and the later checks read it.
    // Each case fetches the row again, as the first case raises the cat's level.
    const CatLevelData* next = nullptr;
    struct Case {
        const char* what;
        int goldShort, piecesShort;
        bool levels;
    };
    const Case cases[] = {
        {"enough of both", 0, 0, true},
        {"a coin short", 1, 0, false},
        {"a piece short", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIManager& ui = OpenLobby([&, this] {
            dm().setUserStateListData(DataListType::catState, 3, static_cast<int>(CatState::buy));
            next = CatDataManager::instance->getCatNextLevelData(3);
            ASSERT_NE(next, nullptr);
            // The target less the gold held is what has to be added: for a price of 500, a coin
            // short and 120 held, it adds 379 and leaves 499.
            dm().MyGold(next->cLVUPPrice - c.goldShort - dm().MyGold()); // the setter adds
            dm().setUserStateListData(DataListType::catPiece, 3,
                                      next->cLVUPPieceCount - c.piecesShort -
                                          dm().getUserStateListData(DataListType::catPiece, 3));
        });
        // Read after the set-up, so that later differences come from the level-up alone.
        const int gold = dm().MyGold(), exp = dm().CurLevelExp();
        const int level = CatDataManager::instance->CurrentLevel(3); // the cases run on
        Tap(Named("CatsTab"));
        Settle();
        Tap(Named("CatInvCard_3"));
        EXPECT_TRUE(ui.CatInfo->CatInvenList[3]->isSelected);
        EXPECT_FALSE(ui.CatInfo->CatInvenList[0]->isSelected);
        // The label reads held/needed, so one piece short of 10 shows 9/10.
        EXPECT_EQ(ui.CatInfo->CatInvenList[3]->catPieceData->text,
                  std::to_string(next->cLVUPPieceCount - c.piecesShort) + "/" +
                      std::to_string(next->cLVUPPieceCount));
        Tap(Named("UpgradeButton"));
        Settle();
        const CatInfoPupControl& info = *ui.CatInfoPup;
        // The same card opens in the Inven state from here and in Select from the relay's list,
        // and the state goes with a different button set.
        EXPECT_EQ(info.cPupStat, CatInfoState::Inven);
        EXPECT_EQ(info.cUpgradePrice, next->cLVUPPrice);
        EXPECT_EQ(info.CatBtnOBJSet[0]->activeSelf(), c.levels) << "the level-up button";
        EXPECT_EQ(info.CatBtnOBJSet[1]->activeSelf(), !c.levels) << "the notice it cannot";
        if (c.levels) {
            Tap(Named("LevelUpButton"));
            EXPECT_EQ(CatDataManager::instance->CurrentLevel(3), level + 1);
            // The row fetched before the tap describes the level being reached, so its price,
            // pieces and experience are those of this step.
            EXPECT_EQ(next->cLevel, level + 1);
            EXPECT_EQ(dm().MyGold(), gold - next->cLVUPPrice);
            // Nothing is left because the set-up gave exactly the pieces needed.
            EXPECT_EQ(dm().getUserStateListData(DataListType::catPiece, 3), 0);
            EXPECT_EQ(dm().CurLevelExp(), exp + next->cLVUPEXP);
            // The counter shows a localized number, so the expected text goes through the same
            // formatter.
            EXPECT_EQ(ui.GameMoneysData[0]->text,
                      engine->localization().FormatNumber(gold - next->cLVUPPrice));
            EXPECT_EQ(ui.CatInfo->CatInvenList[3]->LevelTxt->AddDataInt, next->cLevel);
        } else {
            EXPECT_EQ(dm().MyGold(), gold);
            EXPECT_EQ(CatDataManager::instance->CurrentLevel(3), level);
        }
    }
}

} // namespace
} // namespace pawvane::testing
