// The package of the day: the draw, the current package and the grant.
#include "data/ads_link.h"
#include "data/package_item_manager.h"
#include "data_fixture.h"

#include <map>

namespace pawvane::testing {
namespace {

using enum DataListType;

// Keeps each analytics event as a name and value pair in call order; the advertising calls do
// nothing.
struct RecordingAnalytics : AdsLink {
    std::vector<std::pair<std::string, std::string>> events;
    void RegisterOfferWallCallbacks() override {}
    void initAds() override {}
    void setAnalyticsEvent(const std::string& n, const std::string& v) override {
        events.emplace_back(n, v);
    }
};

class PackageTest : public DataFixture {
protected:
    void SetUp() override { BootToLobby(); }
    PackageItemManager& packages() { return *dm().packageManager; }
};

TEST_F(PackageTest, FreshProfileHasPackageOneNotTaken) {
    ASSERT_NE(packages().getCurPackageItem(), nullptr);
    EXPECT_EQ(packages().getCurPackageItem()->pId, 1);
    EXPECT_FALSE(dm().getCurPackageItemBuy());
}

TEST_F(PackageTest, DrawIsUniformOverThePackagesAndClearsTheFlag) {
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) {
        // Set again before every draw, so each single draw has to clear it and not just the first.
        dm().setCurPackageItemBuy(true);
        packages().SelectCurPackageItemId();
        EXPECT_FALSE(dm().getCurPackageItemBuy());
        ++seen[dm().curPackageItemID()];
    }
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [id, n] : seen) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 5);
        // 5000 draws over 5 packages give 1000 each on average, with a standard deviation of about
        // 28 (the root of 5000 × 0.2 × 0.8). The margin of 150 is more than five of those, so a
        // uniform draw practically never fails.
        EXPECT_NEAR(n, 1000, 150) << "package " << id;
    }
    EXPECT_EQ(scripted.SentWithKey("SetUserData").size(), 5000u);
}

TEST_F(PackageTest, CurrentIdWithoutAPackageGivesNone) {
    dm().curPackageItemID(9);
    EXPECT_EQ(packages().getCurPackageItem(), nullptr);
    dm().curPackageItemID(-1);
    EXPECT_EQ(packages().getCurPackageItem(), nullptr);
    // With no current package the grant refuses instead of using the null result.
    EXPECT_FALSE(packages().GrantCurPackage());
}

TEST_F(PackageTest, GrantGivesEachItemOnceAndLogsThePurchase) {
    // The grants below show how a row is read: items stand as id and amount pairs. In the first
    // row 3002,100 gives 100 jewels and 3005,2 gives two keys at index 2; in the second 3001,500
    // gives 500 gold.
    packages().LoadTable("1,Package_1,0.99,150,2,3002,100,3005,2,,,,,101\n"
                         "2,Package_2,1.99,180,4,3001,500,3003,9,3004,1,3006,3,102\n");
    RecordingAnalytics analytics;
    ScopedLink<AdsLink> linked(analytics);
    ASSERT_TRUE(packages().GrantCurPackage());
    EXPECT_EQ(dm().MyJewel(), 100);
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_TRUE(dm().getCurPackageItemBuy());
    EXPECT_FALSE(packages().GrantCurPackage()); // taken until the next draw
    EXPECT_EQ(dm().MyJewel(), 100);

    dm().curPackageItemID(2);
    // The first grant left the flag on, and changing the id by hand does not stand for a draw, so
    // it is cleared here or the second grant would be refused.
    dm().setCurPackageItemBuy(false);
    ASSERT_TRUE(packages().GrantCurPackage());
    EXPECT_EQ(dm().MyGold(), 500);
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{0, 1, 2, 3})); // the cat item grants nothing
    EXPECT_EQ(List(catPiece)[9], 0);
    EXPECT_EQ(analytics.events, (std::vector<std::pair<std::string, std::string>>{
                                    {"UserBuyPackage_1", ""}, {"UserBuyPackage_2", ""}}));
    // Two successful grants, two pushes: the refused grant between them sends nothing.
    EXPECT_EQ(scripted.SentWithKey("SetHaveKeyList").size(), 2u);
}

TEST_F(PackageTest, OfflineGrantIsKeptLocally) {
    device.networkReachable = false;
    ASSERT_TRUE(packages().GrantCurPackage()); // shipped package 1: 3000 gold, 30 jewels
    EXPECT_EQ(dm().MyGold(), 3000);
    EXPECT_EQ(dm().MyJewel(), 30);
    // No event of any key goes out, yet gold and jewels above are already credited.
    EXPECT_TRUE(scripted.sent.empty());
}

} // namespace
} // namespace pawvane::testing
