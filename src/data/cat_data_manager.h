// CatDataManager: the cat catalogue ("catData") and the per-level values ("catLevelData"), and
// the rules that combine them with the player's cat lists (current level, next level, grade cap,
// levelling up). The player's own state of each cat lives in DataManager's lists.
//
// Created in the boot scene with DataManager and reached through `instance` in every scene.
#pragma once

#include "cat_data.h"
#include "cat_level_data.h"
#include "platform/component.h"
#include "table_text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class CatDataManager : public Component {
public:
    static inline CatDataManager* instance = nullptr;

    // Scene-set: element 0 the cat table, element 1 the level table; an unset one is read from
    // the resources "catData" / "catLevelData".
    std::array<std::optional<std::string>, 2> myCatData;
    // Scene-set: the highest level of a Normal, Rare and Epic cat.
    std::array<int, 3> CatGradeMaxNums{10, 15, 20};

    std::vector<CatData> CatDataList;    // in table order; CIdx equals the position
    std::vector<CatLevelData> cLevelDic; // in table order

    // The row of the cat at its current level (catLevel, 0 read as 1), or nullptr.
    const CatLevelData* getCatLevelData(int cId) const;
    // The row one level up, or nullptr at the grade's cap or when the row is missing.
    const CatLevelData* getCatNextLevelData(int cId) const;
    // Whether cLV is the cap of the cat's grade (no cap for another grade or an unknown cat).
    bool isCatGradeMaxLevel(int cLV, int cId) const;
    // cGrade / ASkill / PSkill of the cat; 0 (logged) for an index without a row.
    int getCatGrade(int cId) const;
    int getCatActiveSkill(int cId) const;
    int getCatPassiveSkill(int cId) const;
    void initData();

    // ---- our own -------------------------------------------------------------------------------
    void LoadTables(std::string_view catText, std::string_view levelText);
    static CatData ParseCatRow(const TableRow& row);
    static CatLevelData ParseCatLevelRow(const TableRow& row);
    // The catalogue row of a cat, or nullptr.
    const CatData* FindCat(int cId) const;
    // The cat's current level: its catLevel entry, 0 read as 1.
    int CurrentLevel(int cId) const;
    // Whether the level-up rule offers it: owned, a next row, enough gold and pieces.
    bool CanLevelUp(int cId) const;
    // Carries out the level-up (pieces, level, gold, experience, each stored). False, changing
    // nothing, when CanLevelUp is false.
    bool LevelUp(int cId);
    // Cats whose pieces reach their next row's piece count (the lobby's badge).
    int CountLevelUpReady() const;

protected:
    void Awake() override;

private:
    const CatLevelData* FindLevelRow(int cId, int level) const;
};

} // namespace pawvane
