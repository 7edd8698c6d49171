// The tables we ship: loaded as the game loads them, with the invariants the rules rely on.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "data/mission_enums.h"
#include "data/package_item_manager.h"
#include "data/reward_enums.h"
#include "platform/resources.h"
#include "scenes/pre_load_scene.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Reads each table's text from the default assets directory, hands it to the manager that parses
// it, and checks the resulting records against each other. Table() reports a missing file as a
// failed expectation and goes on with empty text, so the test still runs its own checks. ASSERTs
// guard steps that would otherwise read a missing row, while EXPECTs let one run report several
// bad cells. Each test builds its own managers and shares no state; the box test loads the cats
// too, because its odds are judged by cat grade.
std::string Table(const char* name) {
    const Resources resources(Resources::DefaultAssetsDir());
    auto text = resources.LoadText(name);
    // An ASSERT returns without a value, so it cannot be used in a function that returns a string.
    EXPECT_TRUE(text) << name << " is not shipped";
    return text.value_or("");
}

TEST(ShippedTables, Cats) {
    CatDataManager cats;
    cats.LoadTables(Table("catData"), Table("catLevelData"));
    ASSERT_EQ(cats.CatDataList.size(), 16u);
    std::set<int> actives, passives;
    std::map<int, int> grades;
    for (size_t i = 0; i < cats.CatDataList.size(); ++i) {
        const CatData& c = cats.CatDataList[i];
        // A cat id doubles as the index into CatDataList, as the box test uses it, so a row out of
        // place would give one cat the data of another.
        EXPECT_EQ(c.CIdx, static_cast<int>(i));
        EXPECT_GE(c.cGrade, 1);
        EXPECT_LE(c.cGrade, 3);
        EXPECT_GE(c.ASkill, 1);
        EXPECT_LE(c.ASkill, 7);
        // 0 is accepted for the passive but not for the active skill, and the coverage loop below
        // asks only for passives 1 to 5.
        EXPECT_GE(c.PSkill, 0);
        EXPECT_LE(c.PSkill, 5);
        char key[64];
        // The number is two digits wide: row 7 expects Cat07_Name and Cat07_Des.
        std::snprintf(key, sizeof key, "Cat%02zu_Name", i % 100);
        EXPECT_EQ(c.CatName, key);
        std::snprintf(key, sizeof key, "Cat%02zu_Des", i % 100);
        EXPECT_EQ(c.CatDes, key);
        actives.insert(c.ASkill);
        passives.insert(c.PSkill);
        ++grades[c.cGrade];
    }
    EXPECT_EQ(actives, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int p = 1; p <= 5; ++p)
        EXPECT_TRUE(passives.count(p)) << "passive " << p;
    // The range check above allows only grades 1 to 3, so three distinct grades mean that each one
    // occurs.
    EXPECT_EQ(grades.size(), 3u);
    EXPECT_EQ(cats.CatDataList[12].ASkill, static_cast<int>(ActiveSkill::Dash));

    // A row for every cat and every level from 1 to its grade's cap, and nothing beyond.
    std::map<std::pair<int, int>, const CatLevelData*> rows;
    // The map holds pointers into cLevelDic, so that list must not change while rows is in use.
    // emplace keeps the first row of a cat and level and returns false for a second one.
    for (const CatLevelData& l : cats.cLevelDic) {
        EXPECT_TRUE(rows.emplace(std::pair(l.CIdx, l.cLevel), &l).second) << "duplicate row";
        EXPECT_GE(l.CIdx, 0);
        EXPECT_LT(l.CIdx, 16);
    }
    size_t expected = 0;
    for (const CatData& c : cats.CatDataList) {
        // Grades start at 1 and the caps are indexed from 0, so grade 3 reads entry 2.
        const int cap = pre_load::kCatGradeMaxNums[static_cast<size_t>(c.cGrade - 1)];
        expected += static_cast<size_t>(cap);
        for (int level = 1; level <= cap; ++level) {
            const auto it = rows.find({c.CIdx, level});
            ASSERT_NE(it, rows.end()) << "cat " << c.CIdx << " level " << level;
            const CatLevelData& l = *it->second;
            EXPECT_GT(l.CatHp, 0);
            EXPECT_GT(l.CSpeed, 0);
            EXPECT_LT(l.CSpeed, 30); // dodging raises the speed only below 30
            EXPECT_GT(l.ASkillData, 0);
            // Level 1 has no row below it to compare with, so its piece count and price go
            // unchecked. For the other levels at() finds its row, because the loop climbs and has
            // already asserted level - 1.
            if (level == 1) continue;
            const CatLevelData& below = *rows.at({c.CIdx, level - 1});
            // Health has to rise with each level, while speed and price may stay level. The charge
            // value has to fall each time and still be above 0 at the cap.
            EXPECT_GT(l.CatHp, below.CatHp);
            EXPECT_GE(l.CSpeed, below.CSpeed);
            EXPECT_LT(l.ASkillData, below.ASkillData); // higher levels charge faster
            EXPECT_GT(l.cLVUPPieceCount, 0);
            EXPECT_GE(l.cLVUPPrice, below.cLVUPPrice);
        }
    }
    // Each wanted row was found above and duplicates were reported, so an equal count leaves no
    // room for extras: a row for level 0 or for cap + 1 would make the list one longer.
    EXPECT_EQ(cats.cLevelDic.size(), expected);
}

TEST(ShippedTables, UserLevels) {
    const auto levels = DataManager::ParseLevelTable(Table("LevelData"));
    ASSERT_EQ(levels.size(), static_cast<size_t>(pre_load::kUserMaxLevel));
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].LId, static_cast<int>(i) + 1); // read by position MyLevel - 1 too
        EXPECT_FALSE(levels[i].CookieImg.empty());
        // The last level has nothing to climb to, so it is left out here and must have 0 as its
        // NextLevelEXP instead.
        if (i + 1 < levels.size()) {
            EXPECT_GT(levels[i].NextLevelEXP, 0);
            EXPECT_GT(levels[i].LevelUpRewardGold, 0);
        }
    }
    EXPECT_EQ(levels.back().NextLevelEXP, 0);
}

TEST(ShippedTables, Missions) {
    MissionDataManager missions;
    missions.LoadTable(Table("MissionData"));
    ASSERT_EQ(missions.missionList.size(), 19u);
    ASSERT_EQ(missions.missionDailyList.size(), 8u);
    // Ids start again at 0 in each list, so an id names a mission only together with its list.
    const auto check = [](const std::vector<MissionData>& list, const char* prefix) {
        for (size_t i = 0; i < list.size(); ++i) {
            const MissionData& m = list[i];
            EXPECT_EQ(m.mId, static_cast<int>(i));
            EXPECT_GT(m.mCondition_3, 0);
            char key[64];
            std::snprintf(key, sizeof key, "%s%02zu", prefix, i % 100);
            EXPECT_EQ(m.mStrKey, key);
            // Of the ids from 3001 to 3006, 3003 is the one not accepted as a mission reward.
            EXPECT_TRUE(m.rewardId == 3001 || m.rewardId == 3002 ||
                        (m.rewardId >= 3004 && m.rewardId <= 3006))
                << key << " grants nothing";
            EXPECT_GT(m.rewardNum, 0);
        }
    };
    check(missions.missionList, "Mission_");
    check(missions.missionDailyList, "DailyMission_");
    // Kind 20 is the daily mission 6, the one the claim rule feeds; it is the only one.
    for (const MissionData& m : missions.missionDailyList)
        EXPECT_EQ(m.mKind == kMissionKindClaimCount, m.mId == 6);
    // The ten achievements, each on one cumulative mission whose feed fits its name.
    const std::map<int, int> expectedKeys{{8, 1}, {9, 2}, {7, 3}, {6, 4}, {11, 5},
                                          {4, 6}, {0, 7}, {1, 8}, {2, 9}, {3, 10}};
    std::set<int> keys;
    for (const MissionData& m : missions.missionList) {
        const auto it = expectedKeys.find(m.mId);
        // A mission outside the map must carry 0, so a key added to another mission fails here.
        EXPECT_EQ(m.GoogleKey, it == expectedKeys.end() ? 0 : it->second) << "mission " << m.mId;
        if (m.GoogleKey > 0) keys.insert(m.GoogleKey);
    }
    // The loop sees only rows that exist; ten distinct keys show that none of the expected ones is
    // absent.
    EXPECT_EQ(keys.size(), 10u);
    // "10000 scores" and "100000 gold" name their targets.
    EXPECT_EQ(missions.missionList[7].mCondition_3, 10000);
    EXPECT_EQ(missions.missionList[2].mCondition_3, 100000);
    EXPECT_EQ(missions.missionList[3].mCondition_3, 200000);
}

TEST(ShippedTables, Boxes) {
    BoxDataManager boxes;
    boxes.LoadTable(Table("boxData"));
    CatDataManager cats;
    cats.LoadTables(Table("catData"), "");
    EXPECT_GE(boxes.FreeBoxDatas.size(), 2u);
    // The order matters: position k holds the boxes of type 2000 + k, from free at 2000 to gold at
    // 2003.
    const std::vector<BoxData>* lists[] = {&boxes.FreeBoxDatas, &boxes.BronzeBoxDatas,
                                           &boxes.SilverBoxDatas, &boxes.GoldBoxDatas};
    // Per key grade: the share of the draw that each cat grade gets, and the pieces per box.
    double epicShare[4] = {};
    for (int k = 0; k < 4; ++k) {
        ASSERT_FALSE(lists[k]->empty());
        double total = 0, epic = 0;
        std::map<int, int> weightByGrade;
        for (const BoxData& b : *lists[k]) {
            EXPECT_EQ(b.BType, 2000 + k);
            // Asserted, not just expected, because the id indexes CatDataList a few lines below.
            ASSERT_GE(b.rCatId, 0);
            ASSERT_LT(b.rCatId, 16);
            EXPECT_GT(b.rCount_3, 0);
            EXPECT_GT(b.getRewardChange, 0);
            EXPECT_EQ(b.rType_3, static_cast<int>(RewardItemType::Cat));
            const int grade = cats.CatDataList[static_cast<size_t>(b.rCatId)].cGrade;
            // Keeps the weight of a grade's last row, not a sum, so the comparison below is
            // between single rows.
            weightByGrade[grade] = b.getRewardChange;
            total += b.getRewardChange;
            if (grade == 3) epic += b.getRewardChange;
        }
        // Rarer cats are rarer within a grade of key.
        EXPECT_GT(weightByGrade[1], weightByGrade[2]) << "key grade " << k;
        EXPECT_GT(weightByGrade[2], weightByGrade[3]) << "key grade " << k;
        // The share counts all grade 3 rows: weights of 60, 30 and 10, with the 10 on a grade 3
        // cat, give 0.1.
        epicShare[k] = epic / total;
    }
    // Better keys give better odds.
    for (int k = 1; k < 4; ++k)
        EXPECT_GT(epicShare[k], epicShare[k - 1]);
}

TEST(ShippedTables, Packages) {
    PackageItemManager packages;
    packages.LoadTable(Table("PackageData"));
    ASSERT_EQ(packages.packageList.size(), 5u);
    for (size_t i = 0; i < packages.packageList.size(); ++i) {
        const packageItem& p = packages.packageList[i];
        // Package ids start at 1, unlike cat and mission ids, which start at 0.
        EXPECT_EQ(p.pId, static_cast<int>(i) + 1); // the draw picks 1 to the count
        EXPECT_EQ(p.pTitle, "Package_" + std::to_string(i + 1));
        EXPECT_GE(p.pType, 2);
        EXPECT_LE(p.pType, 4);
        // pType is also the number of items in the package, so a type 3 package must hold three.
        ASSERT_EQ(p.pItemDatas.size(), static_cast<size_t>(p.pType));
        for (const pItemData& item : p.pItemDatas) {
            EXPECT_NE(item.ItemID, static_cast<int>(RewardItemType::Cat));
            EXPECT_GT(item.ItemCount, 0);
        }
    }
}

} // namespace
} // namespace pawvane
