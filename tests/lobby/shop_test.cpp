// The shop and the game-start popup over a booted profile, played by taps and keys: every offer
// one short of, exactly at and above its price, the confirm pressed twice or after the balance
// fell, the package of the day across its reset time, the graded goods pictures, the back key,
// and the game-start popup's gold start, its video while none is ready, and its cancel.
#include "data/ads_link.h"
#include "data/day_check_manager.h"
#include "data/package_item_manager.h"
#include "lobby/charge_btn.h"
#include "lobby/charge_view.h"
#include "lobby/common_pup_control.h"
#include "lobby/game_start_pup_control.h"
#include "lobby/lobby_buttons.h"
#include "lobby/package_item_slot.h"
#include "lobby_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"
#include "ui_driver.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

constexpr int kCloud = 2;
constexpr int kLobbyGoldMission = 2; // the mission list's entry counting gold gained in the lobby

class ShopTest : public LobbyFixture {
protected:
    int Keys(int kind) const { return dm().getUserStateListData(DataListType::haveKeyList, kind); }
    CommonPupType Dialog() const {
        return ui().curOpenPopup == ui().commonPup ? ui().commonPup->curType : CommonPupType::none;
    }
    UIManager& ui() const { return *UIManager::instance; }
    void SetMoney(int gold, int jewels) {
        dm().MyGold(gold - dm().MyGold());
        dm().MyJewel(jewels - dm().MyJewel());
    }
    void OpenShop() {
        Tap(Named("ShopTab"));
        Settle();
    }
    void TapSettled(std::string_view name) {
        Tap(Named(name));
        Settle();
    }
    // The header as the profile holds it.
    // The number a label shows, whatever the language groups its digits with.
    static int Shown(const Label& label) {
        int n = 0;
        for (char c : label.text)
            if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
        return n;
    }
    void ExpectHeader() const {
        EXPECT_EQ(ui().GameMoneysData[0]->text, engine->localization().FormatNumber(dm().MyGold()));
        EXPECT_EQ(ui().GameMoneysData[1]->text,
                  engine->localization().FormatNumber(dm().MyJewel()));
    }
};

// The price and the amount are read off the button, as a player reads them: what is shown is
// what is paid and what is given.
TEST_F(ShopTest, EachOfferSellsAtItsShownPriceAndRefusesOneShort) {
    struct Offer {
        const char* button;
        bool jewels; // paid in jewels (else gold)
        int key;     // the key kind it sells, 0 for gold
        CommonPupType ask;
        CommonPupType short_;
    };
    const Offer offers[] = {
        {"BronzeKeyOffer", false, 1, CommonPupType::buykey_bronze_1, CommonPupType::goldnotenough},
        {"SilverKeyOffer", false, 2, CommonPupType::buykey_silver_1, CommonPupType::goldnotenough},
        {"GoldKeyOffer", true, 3, CommonPupType::buykey_gold_1, CommonPupType::jewelnotenough},
        {"GoldOffer", true, 0, CommonPupType::buygold_1, CommonPupType::jewelnotenough},
        {"BigGoldOffer", true, 0, CommonPupType::buygold_1, CommonPupType::jewelnotenough},
    };
    OpenLobby();
    OpenShop();
    for (const Offer& o : offers) {
        const ChargeBtn& btn = *Named(o.button).GetComponent<ChargeBtn>();
        const int price = Shown(*btn.priceTxt), amount = Shown(*btn.chargeTxt);
        ASSERT_GT(price, 0);
        ASSERT_GT(amount, 0);
        for (const int over : {-1, 0, 1}) {
            SCOPED_TRACE(std::string(o.button) + " with the price " + std::to_string(over));
            const int balance = price + over;
            SetMoney(o.jewels ? 50000 : balance, o.jewels ? balance : 70);
            ui().setGoldData();
            ui().setJewelData();
            const int gold = dm().MyGold(), jewels = dm().MyJewel(), keys = Keys(o.key);
            const int missionGold =
                dm().getUserStateListData(DataListType::missionCount, kLobbyGoldMission);
            TapSettled(o.button);
            if (over < 0) {
                EXPECT_EQ(Dialog(), o.short_);
                TapSettled("OkButton");
                EXPECT_EQ(dm().MyGold(), gold);
                EXPECT_EQ(dm().MyJewel(), jewels);
                EXPECT_EQ(Keys(o.key), keys);
                continue;
            }
            ASSERT_EQ(Dialog(), o.ask);
            TapSettled("YesButton");
            EXPECT_EQ((o.jewels ? dm().MyJewel() : dm().MyGold()), balance - price);
            if (o.key) {
                EXPECT_EQ(amount, 1);
                EXPECT_EQ(Keys(o.key), keys + 1) << "one key";
                EXPECT_EQ(Dialog(), static_cast<CommonPupType>(o.key + 7));
            } else {
                EXPECT_EQ(dm().MyGold(), gold + amount);
                EXPECT_EQ(Dialog(), CommonPupType::buygold_2);
                EXPECT_EQ(dm().getUserStateListData(DataListType::missionCount, kLobbyGoldMission),
                          missionGold + amount)
                    << "the gold feeds its mission";
            }
            ExpectHeader();
            TapSettled("OkButton");
            EXPECT_EQ(ui().curOpenPopup, nullptr);
        }
    }
}

TEST_F(ShopTest, TheConfirmPressedTwicePaysAndGrantsOnce) {
    OpenLobby([this] { SetMoney(10000, 100); });
    OpenShop();
    const int price =
        static_cast<int>(Named("SilverKeyOffer").GetComponent<ChargeBtn>()->priceData);
    TapSettled("SilverKeyOffer");
    ASSERT_EQ(Dialog(), CommonPupType::buykey_silver_1);
    // Return answers Yes; held, it repeats on the notice that follows.
    Key(KeyCode::Return);
    Key(KeyCode::Return);
    Key(KeyCode::Return);
    Settle();
    EXPECT_EQ(dm().MyGold(), 10000 - price);
    EXPECT_EQ(Keys(2), 1);

    // The gold trade tapped twice on its Yes: the second tap meets the notice.
    TapSettled("GoldOffer");
    ASSERT_EQ(Dialog(), CommonPupType::buygold_1);
    const ChargeBtn& gold = *Named("GoldOffer").GetComponent<ChargeBtn>();
    const GameObject& yes = Named("YesButton");
    Tap(yes);
    Tap(yes); // the same spot, the notice standing there now
    Settle();
    EXPECT_EQ(dm().MyJewel(), 100 - static_cast<int>(gold.priceData));
    EXPECT_EQ(dm().MyGold(), 10000 - price + gold.chargeData);
}

TEST_F(ShopTest, TheYesChecksTheBalanceAgainAsItPays) {
    OpenLobby([this] { SetMoney(0, 100); });
    OpenShop();
    const ChargeBtn& bronze = *Named("BronzeKeyOffer").GetComponent<ChargeBtn>();
    SetMoney(static_cast<int>(bronze.priceData), 100);
    TapSettled("BronzeKeyOffer");
    ASSERT_EQ(Dialog(), CommonPupType::buykey_bronze_1);
    SetMoney(static_cast<int>(bronze.priceData) - 1, 100); // spent while the question stood
    TapSettled("YesButton");
    EXPECT_EQ(Dialog(), CommonPupType::goldnotenough);
    EXPECT_EQ(dm().MyGold(), static_cast<int>(bronze.priceData) - 1);
    EXPECT_EQ(Keys(1), 0);
}

// A question dismissed by a tap beside it is declined: its Yes, still on the screen while the
// dialog slides away, buys nothing.
TEST_F(ShopTest, AQuestionTappedAwayBuysNothingOnItsWayOut) {
    OpenLobby([this] { SetMoney(10000, 100); });
    OpenShop();
    TapSettled("SilverKeyOffer");
    ASSERT_EQ(Dialog(), CommonPupType::buykey_silver_1);
    UIDriver driver(*engine);
    driver.PressAt({0, 600}); // the backdrop, above the dialog
    driver.Release();
    EXPECT_EQ(ui().curOpenPopup, nullptr);
    Tap(Named("YesButton"));
    Settle();
    EXPECT_EQ(dm().MyGold(), 10000);
    EXPECT_EQ(Keys(2), 0);
    EXPECT_EQ(ui().curOpenPopup, nullptr) << "no notice either";
}

TEST_F(ShopTest, ThePackageOfTheDayIsTakenOnceUntilTheNextDay) {
    // The fake clock stands at 22:13:20: the package changes at midnight.
    OpenLobby([this] { SetMoney(0, 0); });
    dm().curPackageItemID(2); // 5,000 gold, three bronze keys, 20 jewels
    dm().setCurPackageItemBuy(false);
    OpenShop();
    const ChargeView& shop = *ui().shopView;
    EXPECT_EQ(shop.PackageResetTime->text, "Package Item reset : 1h 46min");
    // Each language says it in its own words, written again at a switch with the shop open.
    const std::pair<const char*, const char*> resets[] = {
        {"Russian", "Смена набора : 1 ч 46 мин"},
        {"Korean", "패키지 초기화 : 1시간 46분"},
        {"English", "Package Item reset : 1h 46min"}};
    for (const auto& [language, text] : resets) {
        engine->localization().SetLanguage(language);
        StepFrames(1);
        EXPECT_EQ(shop.PackageResetTime->text, text) << language;
    }
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shop.pItemSlotArr[k]->gameObject().activeSelf(), k < 3);
        if (k < 3) {
            EXPECT_EQ(shop.pItemSlotArr[k]->transform().localPosition, shop.threeSlotXPos[k])
                << "three items stand in the places for three";
        }
    }
    EXPECT_TRUE(ui().PackageBtn->isEnabled());

    TapSettled("PackageButton");
    EXPECT_EQ(Dialog(), CommonPupType::charge_2);
    EXPECT_EQ(dm().MyGold(), 5000);
    EXPECT_EQ(dm().MyJewel(), 20);
    EXPECT_EQ(Keys(1), 3);
    ExpectHeader();
    TapSettled("OkButton");
    EXPECT_FALSE(ui().PackageBtn->isEnabled());
    EXPECT_TRUE(ui().PackageDisOBJ->activeSelf());
    TapSettled("PackageButton");
    EXPECT_EQ(dm().MyGold(), 5000) << "taken for today";

    // Back in the lobby before midnight: still taken.
    clock.Advance(3600);
    dm().SetNewScene(SceneEnum::Lobby);
    Settle();
    Settle();
    OpenShop();
    EXPECT_FALSE(ui().PackageBtn->isEnabled());
    EXPECT_EQ(ui().shopView->PackageResetTime->text, "Package Item reset : 0h 46min");

    // Past midnight the lobby's day check draws a new package, free to take again.
    clock.Advance(3600);
    dm().SetNewScene(SceneEnum::Lobby);
    Settle();
    Settle();
    OpenShop();
    EXPECT_TRUE(ui().PackageBtn->isEnabled());
    EXPECT_FALSE(ui().PackageDisOBJ->activeSelf());
    const int gold = dm().MyGold(), jewels = dm().MyJewel();
    TapSettled("PackageButton");
    EXPECT_GT(dm().MyGold() + dm().MyJewel() + Keys(1) + Keys(2) + Keys(3), gold + jewels + 3)
        << "the new package granted";
}

TEST_F(ShopTest, PackageSlotsShowTheGradeOfTheirAmount) {
    struct Case {
        int id, count;
        const char* sprite; // "" for an empty slot
        const char* amount;
    };
    const Case cases[] = {
        {3001, 4999, "Goods_Gold2", "4,999"},
        {3001, 5000, "Goods_Gold0", "5,000"},
        {3001, 29999, "Goods_Gold0", "29,999"},
        {3001, 30000, "Goods_Gold1", "30,000"},
        {3001, 200000, "Goods_Gold2", "200,000"},
        {3002, 99, "Goods_Jewel5", "99"},
        {3002, 100, "Goods_Jewel0", "100"},
        {3002, 550, "Goods_Jewel1", "550"},
        {3002, 1399, "Goods_Jewel2", "1,399"},
        {3002, 1400, "Goods_Jewel3", "1,400"},
        {3002, 2500, "Goods_Jewel4", "2,500"},
        {3002, 6500, "Goods_Jewel5", "6,500"},
        {3004, 3, "Icon_BronzeKey", "x3"},
        {3006, 1, "Icon_GoldKey", "x1"},
        {3003, 1, "", ""},
        {42, 1, "", ""},
    };
    OpenLobby();
    engine->localization().SetLanguage("English");
    OpenShop();
    PackageItemSlot& slot = *ui().shopView->pItemSlotArr[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.count));
        slot.curItemData = {c.id, c.count};
        slot.SetData();
        const bool empty = *c.sprite == 0;
        EXPECT_EQ(slot.GoodsImg->gameObject().activeSelf(), !empty);
        if (!empty) {
            EXPECT_EQ(slot.GoodsImg->spriteName, c.sprite);
        }
        EXPECT_EQ(slot.GoodsCount->text, c.amount);
        EXPECT_EQ(slot.GoodsTxtLabel->text.empty(), empty);
    }
}

TEST_F(ShopTest, TheShopsVideoSaysNoneIsReady) {
    OpenLobby([this] { SetMoney(0, 0); });
    OpenShop();
    EXPECT_EQ(ui().saveCid, LobbyViewBtn::kShop);
    TapSettled("VideoOffer");
    EXPECT_EQ(Dialog(), CommonPupType::adsnotready);
    TapSettled("OkButton");
    EXPECT_EQ(dm().MyJewel(), 0);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui().saveCid, LobbyViewBtn::kHome) << "the back key goes home";
    EXPECT_TRUE(ui().HomeBtn->value());
}

class GameStartTest : public ShopTest {
protected:
    // The lobby with a map (Cloud unless told) open and chosen, `gold` held; Start opens the
    // popup.
    GameStartPupControl& OpenFor(int gold, int map = kCloud) {
        OpenLobby([this, gold, map] {
            dm().setUserStateListData(DataListType::mapState, map, 1);
            dm().MapNum(UIManager::getMapNumber(map));
            SetMoney(gold, 0);
        });
        TapSettled("StartButton");
        auto& pup = *static_cast<GameStartPupControl*>(ui().GameStartPup);
        EXPECT_EQ(ui().curOpenPopup, &pup);
        return pup;
    }
    static constexpr int kCost = 2000;
};

TEST_F(GameStartTest, ShowsTheMapsNumberCostAndBonus) {
    GameStartPupControl& pup = OpenFor(5000);
    EXPECT_EQ(pup.curGold, kCost);
    EXPECT_EQ(pup.DesText->AddCenterData, kCloud + 1);
    EXPECT_EQ(pup.StageAddScore->text, "x1.5");
    engine->localization().SetLanguage("English");
    EXPECT_EQ(
        Named("GoldButton").transform().Find("Caption")->gameObject().GetComponent<Label>()->text,
        "Start for 2,000 gold");
}

// Each paid map's gold start costs what its button reads, and the map's number shows with it.
TEST_F(GameStartTest, EachPaidMapCostsWhatItsButtonShows) {
    for (int map = 1; map < 4; ++map) {
        SCOPED_TRACE(map);
        GameStartPupControl& pup = OpenFor(50000, map);
        const Label& caption =
            *Named("GoldButton").transform().Find("Caption")->gameObject().GetComponent<Label>();
        const int shown = Shown(caption);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(pup.DesText->AddCenterData, map + 1);
        Tap(Named("GoldButton"));
        EXPECT_EQ(dm().MyGold(), 50000 - shown);
        StepSeconds(1);
        EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Main));
    }
}

TEST_F(GameStartTest, TheGoldStartPaysOnceAndRefusesAShortfall) {
    struct Case {
        int gold;
        bool starts;
    };
    for (const Case c : {Case{kCost - 1, false}, Case{kCost, true}, Case{kCost + 1, true}}) {
        SCOPED_TRACE(c.gold);
        GameStartPupControl& pup = OpenFor(c.gold);
        EXPECT_EQ(pup.goldShortObj->activeSelf(), !c.starts) << "shows disabled while short";
        const Label& goldLabel = *ui().GameMoneysData[0];
        const GameObject& goldButton = Named("GoldButton");
        Tap(goldButton);
        // The header shows the payment at once, before the run's scene takes the lobby away.
        if (c.starts) {
            EXPECT_EQ(goldLabel.text, engine->localization().FormatNumber(c.gold - kCost));
        }
        Tap(goldButton); // a double tap; the lobby is still there on the second
        if (!c.starts) {
            Settle();
            EXPECT_EQ(Dialog(), CommonPupType::goldnotenough);
            EXPECT_EQ(dm().MyGold(), c.gold);
            TapSettled("OkButton");
            EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Lobby));
            continue;
        }
        EXPECT_EQ(dm().MyGold(), c.gold - kCost) << "paid once";
        StepSeconds(1);
        EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Main));
        EXPECT_EQ(dm().MyGold(), c.gold - kCost);
    }
}

TEST_F(GameStartTest, TheVideoIsOffWhileNoneIsReadyAndCancelSpendsNothing) {
    GameStartPupControl& pup = OpenFor(5000);
    EXPECT_FALSE(pup.adsBtn->isEnabled());
    TapSettled("VideoButton");
    EXPECT_EQ(ui().curOpenPopup, &pup) << "nothing happens";
    EXPECT_EQ(dm().curAdsType, AdsType::none);

    TapSettled("CloseButton");
    EXPECT_EQ(ui().curOpenPopup, nullptr);
    StepSeconds(1);
    EXPECT_EQ(dm().MyGold(), 5000);
    EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Lobby));

    // The back key cancels it too.
    TapSettled("StartButton");
    EXPECT_EQ(ui().curOpenPopup, &pup);
    Key(KeyCode::Escape);
    Settle();
    EXPECT_EQ(ui().curOpenPopup, nullptr);
    EXPECT_EQ(dm().MyGold(), 5000);
}

} // namespace
} // namespace pawvane::testing
