// The lobby played from the keyboard alone: the arrows move the focus over the home view by the
// buttons' places, Return presses what it is on, a popup in front takes the focus (its default
// button first), and Escape goes back, popup by popup, then to the home view.
#include "lobby/cat_list_pup_control.h"
#include "lobby_fixture.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class LobbyKeysTest : public LobbyFixture {
protected:
    struct Step {
        KeyCode key;
        const char* focused; // where the focus is after it
    };
    void Walk(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            Key(s.key);
            EXPECT_EQ(Focused(), s.focused) << "after key " << static_cast<int>(s.key);
        }
    }
    std::string Focused() const {
        const GameObject* f = UIInputSystem::Of(*engine)->focused();
        return f ? f->name : "none";
    }
};

TEST_F(LobbyKeysTest, ArrowsReturnAndEscapeWalkTheHomeViewAPopupAndBack) {
    UIManager& ui = OpenLobby([this] {
        SetRelay({0});
        dm().setUserStateListData(DataListType::catState, 2, static_cast<int>(CatState::buy));
    });
    // Start first, then up the home view past the ranking and the shop to the relay bar and along
    // it to the open empty slot.
    Walk({{KeyCode::UpArrow, "StartButton"},
          {KeyCode::UpArrow, "NextMap"},
          {KeyCode::UpArrow, "RankingButton"},
          {KeyCode::UpArrow, "ShopTab"},
          {KeyCode::UpArrow, "RelaySlot_3"},
          {KeyCode::LeftArrow, "RelaySlot_2"},
          {KeyCode::LeftArrow, "RelaySlot_1"},
          {KeyCode::LeftArrow, "RelaySlot_0"},
          {KeyCode::RightArrow, "RelaySlot_1"}});
    Key(KeyCode::Return);
    Settle();
    ASSERT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.CatList));
    EXPECT_EQ(ui.CatList->CatSlotIdx, 1);
    EXPECT_EQ(Focused(), "none") << "the list covers the slot";

    // In the list the arrows stay on its cards: down from where the focus was, to the owned cat.
    Walk({{KeyCode::DownArrow, "CatCard_2"}, {KeyCode::UpArrow, "CatCard_2"}});
    Key(KeyCode::Return); // its card
    Settle();
    Walk({{KeyCode::DownArrow, "EquipButton"}}); // the card's default button first
    Key(KeyCode::Return);
    Settle();
    EXPECT_EQ(dm().getUserStateListData(DataListType::selectCatList, 1), 2);
    EXPECT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.CatList)) << "back on the list";

    // Escape closes the list; Start is the default again, the tabs are below it.
    Key(KeyCode::Escape);
    Settle();
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    Walk({{KeyCode::DownArrow, "StartButton"}, {KeyCode::DownArrow, "CatsTab"}});
    Key(KeyCode::Return);
    Settle();
    EXPECT_EQ(ui.saveCid, 1);
    EXPECT_FALSE(ui.HomeBtn->value());
    Key(KeyCode::Escape); // and home again
    Settle();
    EXPECT_EQ(ui.saveCid, 0);
    EXPECT_TRUE(ui.HomeBtn->value());
}

} // namespace
} // namespace pawvane::testing
