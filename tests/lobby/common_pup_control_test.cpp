// The lobby's common dialog, played through its buttons: the buttons and text of each type, the
// Yes actions with their numbers, the OK that grants the video's jewels, and what closing it
// another way leaves alone.
#include "lobby/common_pup_control.h"
#include "lobby_fixture.h"
#include "platform/ui/label.h"
#include "shell/custom_ui_localize.h"
#include "shell/popup_bg_click.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Opens the common dialog directly through UIManager::CallCommonPup and answers it with taps or
// keys. One dialog object serves all types: a Yes that buys turns the question into its notice in
// place, and the notice's OK sets the type back to none. Open settles the dialog before a button
// is tapped, and the tests then compare balances, labels and the dialog's own fields. Amounts are
// measured against values read beforehand where the starting balance is not fixed.
class CommonPupControlTest : public LobbyFixture {
protected:
    // The default -1 means no number, the same value the dialog's data fields return to once it is
    // answered.
    CommonPupControl& Open(CommonPupType type, int one = -1, int two = -1) {
        UIManager::instance->CallCommonPup(type, one, two);
        Settle();
        return *UIManager::instance->commonPup;
    }
    // Which of Yes, No and OK show.
    std::string Buttons() const {
        std::string out;
        // The names are joined in this fixed order, so a case's string must list them the same
        // way, as in "YesButton NoButton".
        for (const char* name : {"YesButton", "NoButton", "OkButton"})
            if (engine->Find(name)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
    std::string Text(const CommonPupControl& pup) const {
        return pup.ContentsTxt->gameObject().GetComponent<Label>()->text;
    }
};

TEST_F(CommonPupControlTest, EachTypeShowsItsTextAndItsButtons) {
    OpenLobby();
    struct Case {
        CommonPupType type;
        const char* buttons;
    };
    // Questions offer Yes and No, while notices offer only OK.
    const Case cases[] = {
        {CommonPupType::gamequit, "YesButton NoButton"},
        {CommonPupType::charge_2, "OkButton"},
        {CommonPupType::buykey_bronze_1, "YesButton NoButton"},
        {CommonPupType::buykey_gold_2, "OkButton"},
        {CommonPupType::goldnotenough, "OkButton"},
        {CommonPupType::buygold_1, "YesButton NoButton"},
        {CommonPupType::adsview_1, "YesButton NoButton"},
        {CommonPupType::adsview_2, "OkButton"},
        {CommonPupType::jewelnotenough, "OkButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Opened over the last one: only this type's buttons show.
        CommonPupControl& pup = Open(c.type);
        EXPECT_EQ(Buttons(), c.buttons);
        // localKeys is indexed by the enum's value, so its order must follow CommonPupType; at()
        // throws if a type has no key.
        EXPECT_EQ(pup.ContentsTxt->key, pup.localKeys.at(static_cast<size_t>(c.type)));
        // With position 0, rfind can match only at the start, which makes this a prefix test: the
        // shown text may go on after the localized string.
        EXPECT_EQ(Text(pup).rfind(engine->localization().Text(pup.ContentsTxt->key), 0), 0u)
            << "shows the type's text";
        EXPECT_EQ(UIManager::instance->curOpenPopup, &pup);
    }
}

TEST_F(CommonPupControlTest, BuyingGoldTakesBothNumbersAndTellsOfIt) {
    OpenLobby([this] { dm().MyJewel(50); });
    const int gold = dm().MyGold();
    const int goldMission = dm().getUserStateListData(DataListType::missionCount, 2);
    // The first number is the gold gained and the second its price in jewels, so 50 jewels become
    // 20.
    Open(CommonPupType::buygold_1, 5000, 30);
    Tap(Named("YesButton"));
    EXPECT_EQ(dm().MyGold(), gold + 5000);
    EXPECT_EQ(dm().MyJewel(), 20);
    EXPECT_EQ(UIManager::instance->GameMoneysData[1]->text, "20");
    // This mission counts the gold itself, so one purchase moves it by 5000 and not by 1.
    EXPECT_EQ(dm().getUserStateListData(DataListType::missionCount, 2), goldMission + 5000);
    CommonPupControl& pup = *UIManager::instance->commonPup;
    EXPECT_EQ(pup.curType, CommonPupType::buygold_2) << "the notice follows";
    Settle();
    Tap(Named("OkButton"));
    EXPECT_EQ(pup.curType, CommonPupType::none);
    // The numbers are cleared with the type, so no old amount stays behind for a later question.
    EXPECT_EQ(pup.commonData_1, -1);
    EXPECT_EQ(UIManager::instance->curOpenPopup, nullptr);
}

TEST_F(CommonPupControlTest, AKeyIsPaidInGoldOrForTheGoldKeyInJewels) {
    // The lobby is opened once for all three cases, so this has to cover two keys at 300 gold and
    // one at 30 jewels. The balances are read again at the start of each case.
    OpenLobby([this] {
        dm().MyGold(1000);
        dm().MyJewel(100);
    });
    struct Case {
        CommonPupType type;
        int kind;
        int gold, jewels; // spent
        CommonPupType notice;
    };
    const Case cases[] = {
        {CommonPupType::buykey_bronze_1, 1, 300, 0, CommonPupType::buykey_bronze_2},
        {CommonPupType::buykey_silver_1, 2, 300, 0, CommonPupType::buykey_silver_2},
        {CommonPupType::buykey_gold_1, 3, 0, 300 / 10, CommonPupType::buykey_gold_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int gold = dm().MyGold(), jewels = dm().MyJewel();
        const int keys = dm().getUserStateListData(DataListType::haveKeyList, c.kind);
        // One of the two costs is zero, so the sum is the price in whichever currency applies: 300
        // + 0 or 0 + 30. Charging 999 instead would show in the balances below.
        Open(c.type, c.gold + c.jewels, 999); // the second number is not the price
        Tap(Named("YesButton"));
        EXPECT_EQ(dm().getUserStateListData(DataListType::haveKeyList, c.kind), keys + 1);
        EXPECT_EQ(dm().MyGold(), gold - c.gold);
        EXPECT_EQ(dm().MyJewel(), jewels - c.jewels);
        EXPECT_EQ(UIManager::instance->commonPup->curType, c.notice);
        Settle();
        // Answers the notice, so that the next question does not open over it.
        Tap(Named("OkButton"));
    }
}

TEST_F(CommonPupControlTest, TheVideosJewelsComeOnlyWithItsOk) {
    UIManager& ui = OpenLobby();
    const int jewels = dm().MyJewel();
    // Closed by the backdrop or the back key, the notice grants nothing and keeps its type.
    Open(CommonPupType::adsview_2);
    Tap(Named("PopupBackdrop"));
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    // A closed dialog may still carry a type, so curOpenPopup tells whether it is open and curType
    // does not.
    EXPECT_EQ(ui.commonPup->curType, CommonPupType::adsview_2);
    Open(CommonPupType::adsview_2);
    Key(KeyCode::Escape);
    // One check covers both ways of closing, as the balance was read before the first of them.
    EXPECT_EQ(dm().MyJewel(), jewels);

    Open(CommonPupType::adsview_2);
    Key(KeyCode::Return); // the notice's OK
    // The notice was opened three times, yet the jewels are added once, for the one that was
    // confirmed.
    EXPECT_EQ(dm().MyJewel(), jewels + UIManager::kAdJewels);
    EXPECT_EQ(ui.GameMoneysData[1]->text, std::to_string(jewels + UIManager::kAdJewels));
    EXPECT_EQ(ui.commonPup->curType, CommonPupType::none);
}

TEST_F(CommonPupControlTest, NoClosesTheQuestionAndChangesNothing) {
    // 100 jewels would cover the price of 30, so an unchanged balance comes from the No and not
    // from a lack of jewels.
    UIManager& ui = OpenLobby([this] { dm().MyJewel(100); });
    Open(CommonPupType::buygold_1, 5000, 30);
    Tap(Named("NoButton"));
    EXPECT_EQ(dm().MyJewel(), 100);
    EXPECT_EQ(ui.commonPup->curType, CommonPupType::none);
    EXPECT_EQ(ui.commonPup->commonData_2, -1);
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    // The backdrop keeps its own pointer to the popup it serves, which must be cleared along with
    // curOpenPopup.
    EXPECT_EQ(ui.commonPup->BGClick->CurPopup, nullptr);
}

} // namespace
} // namespace pawvane::testing
