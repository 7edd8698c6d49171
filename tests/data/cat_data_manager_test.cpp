// The cat catalogue's lookups and the level-up rule, over a small table of three cats.
#include "data/cat_data_manager.h"
#include "data_fixture.h"

namespace pawvane::testing {
namespace {

using enum DataListType;

// Cat 0 Normal (cap 3 here), cat 1 Rare, cat 2 of no grade. Level 3 of cat 1 is missing.
constexpr const char* kCats = "0,1,Cat00_Name,Cat00_Des,1,0\n1,2,Cat01_Name,Cat01_Des,4,2\n"
                              "2,0,Cat02_Name,Cat02_Des,0,0\n";
constexpr const char* kLevels = "0,1,100,15,2,5,0,0,0\n0,2,105,15.25,1.95,5.5,3,200,10\n"
                                "0,3,110,15.5,1.9,6,4,300,20\n1,1,110,16,1.8,7,0,0,0\n"
                                "1,2,115,16.25,1.75,7.5,5,400,30\n2,1,90,14,2,0,0,0,0\n"
                                "2,2,95,14,2,0,1,1,1\n";

class CatDataManagerTest : public DataFixture {
protected:
    void SetUp() override {
        BootToLobby();
        cats().CatGradeMaxNums = {3, 5, 7};
        cats().LoadTables(kCats, kLevels);
    }
    CatDataManager& cats() { return *CatDataManager::instance; }
};

TEST_F(CatDataManagerTest, LevelZeroCountsAsLevelOne) {
    dm().CatLevels[1] = 0;
    ASSERT_NE(cats().getCatLevelData(1), nullptr);
    EXPECT_EQ(cats().getCatLevelData(1)->cLevel, 1);
    ASSERT_NE(cats().getCatNextLevelData(1), nullptr);
    EXPECT_EQ(cats().getCatNextLevelData(1)->cLevel, 2);
    EXPECT_EQ(cats().CurrentLevel(1), 1);
}

TEST_F(CatDataManagerTest, GradeCapsAndMissingRows) {
    EXPECT_TRUE(cats().isCatGradeMaxLevel(3, 0));
    EXPECT_FALSE(cats().isCatGradeMaxLevel(4, 0)); // above the cap is no cap
    EXPECT_TRUE(cats().isCatGradeMaxLevel(5, 1));
    EXPECT_FALSE(cats().isCatGradeMaxLevel(1, 2)); // a cat of no grade has no cap
    EXPECT_FALSE(cats().isCatGradeMaxLevel(3, 9)); // nor an unknown cat
    dm().CatLevels[0] = 3;
    EXPECT_EQ(cats().getCatNextLevelData(0), nullptr);
    dm().CatLevels[0] = 2;
    ASSERT_NE(cats().getCatNextLevelData(0), nullptr);
    // A row missing below the cap ends the cat's progress there.
    dm().CatLevels[1] = 2;
    EXPECT_EQ(cats().getCatNextLevelData(1), nullptr);
    EXPECT_EQ(cats().getCatLevelData(9), nullptr);
}

TEST_F(CatDataManagerTest, CatFieldsAndUnknownCats) {
    EXPECT_EQ(cats().getCatGrade(1), 2);
    EXPECT_EQ(cats().getCatActiveSkill(1), 4);
    EXPECT_EQ(cats().getCatPassiveSkill(1), 2);
    EXPECT_EQ(cats().getCatGrade(-1), 0);
    EXPECT_EQ(cats().getCatActiveSkill(99), 0);
}

TEST_F(CatDataManagerTest, LevelUpSpendsPiecesAndGoldAndGrantsExperience) {
    dm().CatPieceArr[0] = 10;
    dm().MyGold(500);
    ASSERT_TRUE(cats().CanLevelUp(0));
    ASSERT_TRUE(cats().LevelUp(0));
    EXPECT_EQ(dm().getUserStateListData(catPiece, 0), 7);
    EXPECT_EQ(dm().MyGold(), 300);
    EXPECT_EQ(dm().getUserStateListData(catLevel, 0), 2);
    EXPECT_EQ(dm().CurLevelExp(), 10);
    EXPECT_EQ(Stored("CatPieceList")[0], 7);
    EXPECT_EQ(Stored("CatLevelDatas")[0], 2);
    // Cat 0 sits in relay slot 0: the slot's level follows.
    EXPECT_EQ(dm().getUserStateListData(selectCatLvList, 0), 2);
}

TEST_F(CatDataManagerTest, LevelUpNeedsOwnershipPiecesGoldAndARow) {
    dm().MyGold(1000);
    dm().CatPieceArr[1] = 10;
    EXPECT_FALSE(cats().LevelUp(1)); // not owned
    dm().CatStateArr[1] = 4;
    dm().CatPieceArr[1] = 4;
    EXPECT_FALSE(cats().LevelUp(1)); // one piece short
    dm().CatPieceArr[1] = 5;
    dm().MyGold(-601);
    EXPECT_FALSE(cats().LevelUp(1)); // one gold short
    dm().MyGold(1);
    EXPECT_TRUE(cats().LevelUp(1));
    EXPECT_FALSE(cats().LevelUp(1)); // level 3 has no row
}

TEST_F(CatDataManagerTest, NormalCatOneBelowItsCapCanLevelOnceMore) {
    dm().MyGold(10000);
    dm().CatPieceArr[0] = 100;
    dm().CatLevels[0] = 2;
    EXPECT_TRUE(cats().LevelUp(0));
    EXPECT_EQ(cats().CurrentLevel(0), 3);
    EXPECT_FALSE(cats().CanLevelUp(0));
}

TEST_F(CatDataManagerTest, RelaySlotShowsTheNewLevel) {
    dm().setUserStateListData(selectCatList, 1, 1);
    dm().CatStateArr[1] = 3;
    dm().CatPieceArr[1] = 5;
    dm().MyGold(400);
    ASSERT_TRUE(cats().LevelUp(1));
    EXPECT_EQ(dm().getUserStateListData(selectCatLvList, 1), 2);
}

TEST_F(CatDataManagerTest, BadgeCountsCatsWithEnoughPiecesForTheirNextRow) {
    dm().CatPieceArr = {3, 4, 1};
    EXPECT_EQ(cats().CountLevelUpReady(), 2); // cats 0 (3 of 3) and 2 (1 of 1); cat 1 needs 5
    dm().CatLevels[0] = 3;                    // at its cap: no next row, not counted
    EXPECT_EQ(cats().CountLevelUpReady(), 1);
}

} // namespace
} // namespace pawvane::testing
