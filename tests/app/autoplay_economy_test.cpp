// The autoplay bot's economy in the lobby: its thrifty rule over the shop's offers, and its
// errands played through the widgets: the package of the day, one key from the shop, then a box
// for every key held, each key dragged from its slot onto the cage and each reward taken.
#include "app/autoplay_bot.h"
#include "app/thrifty_shopper.h"
#include "lobby_fixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

TEST(ThriftyShopper, BuysTheBestKeyTheReserveAllowsAndNeverGoldForJewels) {
    const std::vector<ShopOffer> offers{{ChargeType::Key, 0, 1500},
                                        {ChargeType::Key, 1, 4000},
                                        {ChargeType::Key, 2, 30},
                                        {ChargeType::Gold, 0, 20}};
    constexpr int kGold = 3000, kJewels = ThriftyShopper::kJewelReserve;
    struct Case {
        int gold, jewels, pick;
    };
    const Case cases[] = {
        {0, 0, -1},
        {kGold + 1499, kJewels + 29, -1}, // one short of each
        {kGold + 1500, 0, 0},             // bronze, leaving the reserve exactly
        {kGold + 3999, 0, 0},
        {kGold + 4000, 0, 1}, // silver before bronze
        {kGold + 4000, kJewels + 30, 2},
        {100000, kJewels + 29, 1},
        {0, 100000, 2}, // jewels buy the gold key, never gold
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThriftyShopper::Pick(offers, c.gold, c.jewels, kGold), c.pick)
            << c.gold << " gold, " << c.jewels << " jewels";
    EXPECT_EQ(ThriftyShopper::Pick({}, 100000, 100000, kGold), -1);
}

class AutoplayEconomyTest : public LobbyFixture {
protected:
    int Keys(int grade) const {
        return dm().getUserStateListData(DataListType::haveKeyList, grade);
    }
    // Steps the bot until its errands are done; false when they never end.
    bool RunErrands(AutoplayBot& bot) {
        return StepUntil(
            [&] {
                bot.Step();
                return !UIManager::instance || !bot.ErrandsPending(*UIManager::instance);
            },
            120);
    }
};

TEST_F(AutoplayEconomyTest, TakesThePackageBuysOneKeyAndOpensABoxWithEachKey) {
    UIManager& ui = OpenLobby([this] {
        SetRelay({0});
        dm().MyGold(10000 - dm().MyGold());
        dm().MyJewel(100 - dm().MyJewel());
        dm().setUserStateListData(DataListType::haveKeyList, 1, 2);
        dm().setUserStateListData(DataListType::haveKeyList, 3, 1);
    });
    dm().curPackageItemID(3); // two silver keys and 50 jewels
    dm().setCurPackageItemBuy(false);
    const int before = Keys(0) + Keys(1) + Keys(2) + Keys(3); // with the day's free key
    AutoplayBot bot(*engine);
    bot.OnSceneStart();
    ASSERT_TRUE(RunErrands(bot));
    ASSERT_EQ(UIManager::instance, &ui) << "still in the lobby";

    EXPECT_TRUE(dm().getCurPackageItemBuy()) << "the package taken";
    EXPECT_EQ(bot.purchases(), 2) << "the package and one key, however much is left";
    // 150 jewels after the package buy a gold key and keep 120 (and what the boxes give).
    EXPECT_GE(dm().MyJewel(), 120);
    const int held = before + 2 + 1; // and the package's two silver keys, the gold key bought
    EXPECT_EQ(bot.keysSpent(), held);
    EXPECT_EQ(bot.boxesOpened(), held);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(Keys(g), 0) << "grade " << g;
    EXPECT_EQ(ui.curOpenPopup, nullptr);
    EXPECT_GE(dm().MyGold(), 10000) << "the boxes' gold, no key bought with gold";
    EXPECT_FALSE(ui.isBoxGetAnim);
}

} // namespace
} // namespace pawvane::testing
