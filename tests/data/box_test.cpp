// Keys and boxes: the weighted draw's exact boundaries, the first free box, and the grant, which
// the reveal books whole, the box it opens kept until then.
#include "data/box_data_manager.h"
#include "data/cat_enums.h"
#include "data_fixture.h"

namespace pawvane::testing {
namespace {

using enum DataListType;

std::vector<BoxData> Weights(std::initializer_list<int> weights) {
    std::vector<BoxData> rows;
    for (int w : weights)
        rows.push_back(BoxData{.getRewardChange = w});
    return rows;
}

// How many values of r in [0, sum) pick each row.
std::vector<int> Wins(const std::vector<BoxData>& rows) {
    int sum = 0;
    for (const BoxData& b : rows)
        sum += std::max(0, b.getRewardChange);
    std::vector<int> wins(rows.size(), 0);
    for (int r = 0; r < std::max(sum, 1); ++r)
        ++wins[static_cast<size_t>(BoxDataManager::PickIndexByWeight(rows, r))];
    return wins;
}

TEST(WeightedDraw, Boundaries) {
    const auto rows = Weights({10, 20, 30});
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 0), 0);
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 10), 0);
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 11), 1);
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 30), 1);
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 31), 2);
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 59), 2);
    // Row 0 wins one value more than its weight, the last row one less.
    EXPECT_EQ(Wins(rows), (std::vector<int>{11, 20, 29}));
    EXPECT_EQ(Wins(Weights({0, 5})), (std::vector<int>{1, 4}));
    EXPECT_EQ(Wins(Weights({0, 0, 0})), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Wins(Weights({5, 0, 5})), (std::vector<int>{6, 0, 4}));
    EXPECT_EQ(Wins(Weights({-4, 3})), (std::vector<int>{1, 2})); // a negative weight counts 0
    EXPECT_EQ(BoxDataManager::PickIndexByWeight({}, 3), 0);
    EXPECT_EQ(BoxDataManager::PickIndexByWeight(rows, 999), 0); // beyond the sum: row 0
}

class BoxTest : public DataFixture {
protected:
    void SetUp() override {
        BootToLobby();
        boxes().LoadTable("1,2000,3001,100,3002,0,3003,2,0,5\n"
                          "2,2000,3001,150,3002,1,3003,3,1,0\n"
                          "3,2000,3001,200,3002,2,3003,4,2,5\n"
                          "4,2001,3001,300,3002,3,3003,5,3,1\n");
    }
    BoxDataManager& boxes() { return *dm().boxManager; }
};

TEST_F(BoxTest, FirstFreeBoxGrantsTheSecondRowThenDraws) {
    const BoxData* first = boxes().getRewardData(2000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BId, 2);
    EXPECT_TRUE(prefs->GetBool("FirstFreeKeyGet"));
    // Row 1 weighs 0 here, so no later draw can give it.
    for (int i = 0; i < 200; ++i) {
        const BoxData* next = boxes().getRewardData(2000);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->BId, 2);
    }
}

TEST_F(BoxTest, UnknownGradesAndEmptyListsGiveNoRow) {
    EXPECT_EQ(boxes().getRewardData(1999), nullptr);
    EXPECT_EQ(boxes().getRewardData(2004), nullptr);
    EXPECT_EQ(boxes().getRewardData(2002), nullptr); // no silver rows in this table
    ASSERT_NE(boxes().getRewardData(2001), nullptr);
    EXPECT_EQ(boxes().getRewardData(2001)->BId, 4);
}

TEST_F(BoxTest, UsingKeys) {
    EXPECT_FALSE(boxes().UseKey(KeyGrade::Bronze)); // none held
    dm().setUserStateListData(haveKeyList, 0, 2);
    dm().setUserStateListData(haveKeyList, 1, 1);
    dm().setUserStateListData(haveKeyList, 2, 1);
    dm().FreeKeyChargeTime("");
    ASSERT_TRUE(boxes().UseKey(KeyGrade::Normal));
    EXPECT_EQ(dm().FreeKeyChargeTime(), ""); // one Normal key left: no charge yet
    ASSERT_TRUE(boxes().UseKey(KeyGrade::Bronze));
    ASSERT_TRUE(boxes().UseKey(KeyGrade::Silver));
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(List(dailyCount), (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 1}));
    clock.Advance(60);
    ASSERT_TRUE(boxes().UseKey(KeyGrade::Normal)); // the last one starts the charge
    EXPECT_EQ(dm().FreeKeyChargeTime(), "2024-03-05T09:01:00");
    EXPECT_EQ(Stored("HaveKeyList"), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(BoxTest, RevealUnlocksANewCatAndAddsPieces) {
    const BoxData row = boxes().FreeBoxDatas[2]; // 4 pieces of cat 2, 200 gold
    EXPECT_TRUE(boxes().GrantReveal(row));
    EXPECT_EQ(List(catState)[2], static_cast<int>(CatState::unlock));
    EXPECT_EQ(List(catLevel)[2], 1);
    EXPECT_EQ(List(catPiece)[2], 4);
    EXPECT_EQ(List(missionCount)[8], 1);
    EXPECT_EQ(List(missionCount)[9], 1);
    EXPECT_EQ(List(missionCount)[2], 200); // the gold-gain feed
    EXPECT_EQ(dm().MyGold(), 200);
    EXPECT_EQ(dm().MyJewel(), 2);
    // An owned cat keeps its state and level and only gains pieces.
    dm().setUserStateListData(catLevel, 2, 5);
    EXPECT_FALSE(boxes().GrantReveal(row));
    EXPECT_EQ(List(catState)[2], static_cast<int>(CatState::unlock));
    EXPECT_EQ(List(catLevel)[2], 5);
    EXPECT_EQ(List(catPiece)[2], 8);
    EXPECT_EQ(Stored("CatPieceList")[2], 8);
}

// The key's box waits in the store from the key's spending to its reveal, which books the row
// and pushes; a box of a grade with no rows is given up rather than waited for again.
TEST_F(BoxTest, TheRevealBooksTheBoxTheKeyOpenedAndPushes) {
    dm().setUserStateListData(haveKeyList, 1, 1);
    dm().setUserStateListData(haveKeyList, 2, 1);
    EXPECT_EQ(boxes().KeyInUse(), std::nullopt);
    ASSERT_TRUE(boxes().UseKey(KeyGrade::Bronze));
    EXPECT_EQ(boxes().KeyInUse(), KeyGrade::Bronze);
    EXPECT_EQ(prefs->GetInt("BoxKeyInUse"), 2001);
    scripted.sent.clear();
    const auto won = boxes().RevealBox(KeyGrade::Bronze);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->row.BId, 4);
    EXPECT_TRUE(won->isNewCat);
    EXPECT_EQ(boxes().KeyInUse(), std::nullopt);
    EXPECT_EQ(dm().MyGold(), 300);
    EXPECT_EQ(dm().MyJewel(), 3);
    EXPECT_EQ(Stored("CatPieceList")[3], 5);
    ASSERT_EQ(scripted.sent.size(), 2u);
    EXPECT_EQ(scripted.sent[0].key, "SetUserData");
    EXPECT_EQ(scripted.sent[0].Text("Gold"), "300");
    EXPECT_EQ(scripted.sent[1].key, "SetKeyandCatDatas");

    ASSERT_TRUE(boxes().UseKey(KeyGrade::Silver)); // no silver rows in this table
    device.networkReachable = false;
    EXPECT_FALSE(boxes().RevealBox(KeyGrade::Silver));
    EXPECT_EQ(boxes().KeyInUse(), std::nullopt);
    EXPECT_EQ(dm().MyGold(), 300);
    EXPECT_EQ(scripted.sent.size(), 2u);
}

TEST_F(BoxTest, ARowForACatOutsideTheCatalogueGrantsNoPieces) {
    BoxData row = boxes().FreeBoxDatas[0];
    row.rCatId = 40;
    boxes().GrantReveal(row);
    EXPECT_EQ(List(catPiece).size(), 16u);
    EXPECT_EQ(List(missionCount)[8], 1);
}

} // namespace
} // namespace pawvane::testing
