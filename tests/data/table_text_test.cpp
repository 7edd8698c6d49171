// Reading table cells: what parses, what reads as 0, and how each table's rows map to records.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "data/table_text.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Feeds short literal texts to the parsers and compares the results, first for single cells, then
// for rows, then for whole records. ParseIntText and ParseDoubleText give no value for a cell they
// refuse, TableRow turns that into 0, and the managers build records from such rows, so a bad cell
// costs its own field and not the row. The case structs pair a cell's text with its expected
// value, where nullopt means refused. No test reads a file or depends on another.
struct IntCase {
    const char* text;
    std::optional<int> value;
};

// The whole cell has to be one integer once the white space around it is trimmed: "3.5" and
// "12abc" are refused, not cut to 3 and 12. One sign is allowed, and a value one past the int
// range is refused, not wrapped.
TEST(TableText, IntCells) {
    const IntCase cases[] = {
        {"42", 42},
        {"  -7\r", -7},
        {"+15", 15},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"3.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"0x10", std::nullopt},
        {"\t9 \r\n", 9},
        {"1 2", std::nullopt},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(ParseIntText(c.text), c.value) << '"' << c.text << '"';
        // None of the texts holds a comma, so each makes a row of one cell. Through Int a refused
        // cell and a real "0" look the same; only ParseIntText tells them apart.
        EXPECT_EQ(TableRow(c.text).Int(0), c.value.value_or(0)) << '"' << c.text << '"';
    }
}

struct DoubleCase {
    const char* text;
    std::optional<double> value;
};

// Exponents are allowed here, though "1e3" is refused as an integer, but the result must be
// finite, so "1e999" gives no value. The expected numbers are exact in binary, which is why plain
// equality works.
TEST(TableText, DoubleCells) {
    const DoubleCase cases[] = {
        {"15.25", 15.25},
        {"-0.5", -0.5},
        {"+2", 2.0},
        {".5", 0.5},
        {"3.", 3.0},
        {"1e2", 100.0},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {" 7.75\r", 7.75},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ParseDoubleText(c.text), c.value) << c.text;
    EXPECT_EQ(TableRow("1,5").Double(0), 1.0); // the comma splits the cell first
}

TEST(TableText, RowsAndCells) {
    // Of the five lines, the second is empty and the third holds only spaces and a carriage
    // return; the first, fourth and fifth become rows 0, 1 and 2.
    const std::vector<TableRow> rows = SplitTable("a, b ,c\r\n\n  \r\n1,,3\n,\n");
    ASSERT_EQ(rows.size(), 3u); // the blank and white-space-only lines are left out
    EXPECT_EQ(rows[0].Text(1), "b");
    EXPECT_EQ(rows[0].Text(2), "c"); // the carriage return is trimmed
    EXPECT_FALSE(rows[1].HasCell(1));
    EXPECT_EQ(rows[1].OptionalInt(1), 0);
    // Reading past the end gives 0 or empty text, so a loader can ask a short row for any column.
    EXPECT_EQ(rows[1].Int(7), 0); // past the end of a short row
    EXPECT_EQ(rows[1].Text(7), "");
    EXPECT_EQ(rows[2].size(), 2u); // "," is a row of two empty cells
}

TEST(TableRecords, LevelRowWithEmptyLastCellGrantsNoGold) {
    // The second row ends in a comma, so its seventh cell exists but is empty and reads as 0.
    const auto rows = DataManager::ParseLevelTable("3,12.5,4,1.5,220,Cookie_01,400\n"
                                                   "20,29.0,38,9.5,0,Cookie_05,\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].LId, 3);
    EXPECT_DOUBLE_EQ(rows[0].AddScore, 12.5);
    EXPECT_EQ(rows[0].GoldBonus, 4);
    EXPECT_DOUBLE_EQ(rows[0].DamageDecrease, 1.5);
    EXPECT_EQ(rows[0].NextLevelEXP, 220);
    EXPECT_EQ(rows[0].CookieImg, "Cookie_01");
    EXPECT_EQ(rows[0].LevelUpRewardGold, 400);
    EXPECT_EQ(rows[1].LevelUpRewardGold, 0);
}

TEST(TableRecords, CorruptedCellsReadAsZero) {
    CatDataManager cats;
    // Bad cells do not shift their neighbours. In the level row the third to fifth cells are
    // refused and read as 0, the sixth is empty, and the ninth still lands in cLVUPEXP as 4.
    cats.LoadTables("0,x,Cat00_Name,Cat00_Des,1,?\n1,2", "0,1,1e9999,fast,1.5.5,,2,3,4\n");
    ASSERT_EQ(cats.CatDataList.size(), 2u);
    EXPECT_EQ(cats.CatDataList[0].cGrade, 0);
    EXPECT_EQ(cats.CatDataList[0].PSkill, 0);
    EXPECT_EQ(cats.CatDataList[1].cGrade, 2);
    EXPECT_EQ(cats.CatDataList[1].CatName, ""); // short row: the missing cells are empty
    ASSERT_EQ(cats.cLevelDic.size(), 1u);
    EXPECT_EQ(cats.cLevelDic[0].CatHp, 0);
    EXPECT_EQ(cats.cLevelDic[0].CSpeed, 0.0);
    EXPECT_EQ(cats.cLevelDic[0].ASkillData, 0.0);
    EXPECT_EQ(cats.cLevelDic[0].cLVUPEXP, 4);
}

TEST(TableRecords, MissionRowsSortIntoTheirLists) {
    MissionDataManager missions;
    // The second column picks the list: 1 is cumulative, 2 is daily, and any other type, such as
    // the 3 here, goes to neither. The last column holds the GoogleKey, so the 9 in the daily row
    // is present in the text but ignored.
    missions.LoadTable("0,1,11,0,,,500,Mission_00,3001,300,,20,7\n"
                       "0,2,20,0,,,5,DailyMission_00,3002,10,,5,9\n"
                       "0,3,11,0,,,1,Other,3001,1,,1,1\n"
                       "1,1,12,4,8,9,100,Mission_01,3004,2,3,\n");
    ASSERT_EQ(missions.missionList.size(), 2u);
    ASSERT_EQ(missions.missionDailyList.size(), 1u); // the row of type 3 is dropped
    EXPECT_EQ(missions.missionList[0].GoogleKey, 7);
    EXPECT_EQ(missions.missionList[0].mCondition_3, 500);
    EXPECT_EQ(missions.missionList[0].mStrKey, "Mission_00");
    EXPECT_EQ(missions.missionList[1].mKind_2, 4);
    EXPECT_EQ(missions.missionList[1].mCondition_1, 8);
    EXPECT_EQ(missions.missionList[1].rewardCatID, 3);
    // The last row ends in a comma: its rewardEXP cell is empty, and the key column after it does
    // not exist.
    EXPECT_EQ(missions.missionList[1].rewardEXP, 0);
    EXPECT_EQ(missions.missionDailyList[0].GoogleKey, 0); // read for cumulative rows only
    EXPECT_EQ(missions.missionDailyList[0].mKind, 20);
}

TEST(TableRecords, BoxRowsGoToTheirKeyGrade) {
    BoxDataManager boxes;
    // The second column picks the list, and the last two are the cat id and the weight. The row of
    // type 2001 stops after its cat id, so it is kept with a weight of 0, while the row of type
    // 1999 goes to no list.
    boxes.LoadTable("1,2000,3001,100,3002,0,3003,2,1,50\n2,2003,3001,900,3002,9,3003,4,7,5\n"
                    "3,1999,3001,1,3002,1,3003,1,1,1\n4,2001,3001,1,3002,1,3003,1,1\n");
    ASSERT_EQ(boxes.FreeBoxDatas.size(), 1u);
    ASSERT_EQ(boxes.GoldBoxDatas.size(), 1u);
    ASSERT_EQ(boxes.BronzeBoxDatas.size(), 1u);
    EXPECT_TRUE(boxes.SilverBoxDatas.empty()); // 1999 is no key grade
    EXPECT_EQ(boxes.GoldBoxDatas[0].rCount_2, 9);
    EXPECT_EQ(boxes.GoldBoxDatas[0].rCatId, 7);
    EXPECT_EQ(boxes.BronzeBoxDatas[0].getRewardChange, 0); // missing weight
}

// The fifth column gives the item count n. Items are pairs of id and count from column 5 on,
// counting from 0, so n = 3 reads columns 5 to 10, and the product number always sits in column
// 13.
TEST(TableRecords, PackageReadsExactlyItsItemCount) {
    const auto three = PackageItemManager::getChangePackageData(
        TableRow("4,Package_4,4.99,250,3,3001,10000,3002,100,3004,5,3005,2,104"));
    EXPECT_EQ(three.pId, 4);
    EXPECT_EQ(three.pTitle, "Package_4");
    EXPECT_DOUBLE_EQ(three.pPrice, 4.99);
    EXPECT_EQ(three.pValue, 250);
    EXPECT_EQ(three.ppId, 104);
    ASSERT_EQ(three.pItemDatas.size(), 3u); // columns 11 and 12 are not read
    EXPECT_EQ(three.pItemDatas[2].ItemID, 3004);
    EXPECT_EQ(three.pItemDatas[2].ItemCount, 5);

    const auto empty = PackageItemManager::getChangePackageData(
        TableRow("1,Package_1,0.99,150,2,3001,,,,,,,,101"));
    // The size follows the count column, not the filled cells: the second item is kept although
    // both of its cells are empty.
    ASSERT_EQ(empty.pItemDatas.size(), 2u);
    EXPECT_EQ(empty.pItemDatas[0].ItemCount, 0); // an empty cell leaves 0
    EXPECT_EQ(empty.pItemDatas[1].ItemID, 0);

    // A count beyond four would read the product number as an item; it is held at four.
    const auto tooMany = PackageItemManager::getChangePackageData(
        TableRow("2,P,1,1,9,3001,1,3001,2,3001,3,3001,4,102"));
    // The count is held at both ends: 9 gives four items and -3 gives none.
    EXPECT_EQ(tooMany.pItemDatas.size(), 4u);
    EXPECT_EQ(PackageItemManager::getChangePackageData(TableRow("2,P,1,1,-3")).pItemDatas.size(),
              0u);
}

} // namespace
} // namespace pawvane
