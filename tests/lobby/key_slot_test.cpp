// The key slots of the keys-and-boxes view, played through the tabs: each slot shows the keys of
// its grade and takes presses only while it holds some; the free key's slot starts the charge
// when the last free key is gone, counts its time down as the clock moves, and the key it gives
// shows when the view opens again.
#include "data/day_check_manager.h"
#include "lobby/key_slot_btn.h"
#include "lobby_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class KeySlotTest : public LobbyFixture {
protected:
    static const KeySlotBtn& Slot(const UIManager& ui, int grade) {
        return *ui.myKeySlotBtnArr.at(static_cast<size_t>(grade));
    }
};

TEST_F(KeySlotTest, EachSlotShowsTheKeysOfItsGradeAndTakesPressesOnlyWithSome) {
    UIManager& ui = OpenLobby();
    ASSERT_EQ(ui.myKeySlotBtnArr.size(), 4u);
    const std::array<std::array<int, 4>, 3> cases{{{2, 0, 3, 0}, {0, 1, 0, 12}, {1, 1, 1, 1}}};
    for (const auto& keys : cases) {
        HoldKeys(keys);
        OpenKeys();
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE("grade " + std::to_string(g));
            const KeySlotBtn& slot = Slot(ui, g);
            const int held = keys[static_cast<size_t>(g)];
            EXPECT_EQ(slot.myGrade, static_cast<KeyGrade>(2000 + g));
            EXPECT_EQ(slot.keyCountTxt->text, "x" + std::to_string(held));
            EXPECT_EQ(slot.isUsed, held > 0);
            EXPECT_EQ(slot.keyBtn->isEnabled(), held > 0);
        }
        EXPECT_TRUE(ui.newObjectSets[UIManager::kKeyBadge]->activeSelf());
    }
}

TEST_F(KeySlotTest, TheFreeKeySlotCountsTheChargeDownAndShowsTheKeyItGives) {
    UIManager& ui = OpenLobby();
    DayCheckManager& day = *dm().dayCheck;
    HoldKeys({0, 0, 0, 0});
    dm().FreeKeyChargeTime("");
    OpenKeys();
    // No free key left: opening the view starts the four-hour charge, and the slot shows it.
    EXPECT_FALSE(dm().FreeKeyChargeTime().empty());
    const Label& timer = *Slot(ui, 0).keyTimer;
    EXPECT_TRUE(timer.gameObject().activeSelf());
    EXPECT_EQ(timer.text, day.FreeKeyChargeTime());
    const std::string started = timer.text;
    EXPECT_EQ(Slot(ui, 0).keyCountTxt->text, "x0");
    EXPECT_FALSE(ui.newObjectSets[UIManager::kKeyBadge]->activeSelf());

    // Time passes with the view open: the timer follows without the view being opened again.
    clock.Advance(45 * 60);
    StepFrames(2);
    EXPECT_NE(timer.text, started);
    EXPECT_EQ(timer.text, day.FreeKeyChargeTime());

    // Once the charge has run out, the next look at the view gives the key.
    clock.Advance(4 * 3600);
    OpenKeys();
    EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, 0), 1);
    EXPECT_EQ(Slot(ui, 0).keyCountTxt->text, "x1");
    EXPECT_TRUE(Slot(ui, 0).keyBtn->isEnabled());
    EXPECT_FALSE(timer.gameObject().activeSelf());
    EXPECT_TRUE(ui.newObjectSets[UIManager::kKeyBadge]->activeSelf());
}

TEST_F(KeySlotTest, WhileAFreeKeyIsHeldNoChargeRunsAndNoTimerShows) {
    UIManager& ui = OpenLobby();
    HoldKeys({1, 0, 0, 0});
    dm().FreeKeyChargeTime("");
    OpenKeys();
    EXPECT_TRUE(dm().FreeKeyChargeTime().empty());
    EXPECT_FALSE(Slot(ui, 0).keyTimer->gameObject().activeSelf());
    // The other grades have no timer at all.
    for (int g = 1; g < 4; ++g)
        EXPECT_EQ(Slot(ui, g).keyTimer, nullptr);
}

} // namespace
} // namespace pawvane::testing
