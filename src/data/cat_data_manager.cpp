/*
 * Holds the cat catalogue and the level table and answers questions about a cat by combining them
 * with the player's lists in DataManager. The rows stay as loaded; a cat's level lives only in the
 * catLevel list, so each lookup reads it afresh and then searches for the row of that cat and
 * level. Levelling up builds on the same lookups: the next row supplies both the cost and the new
 * level, and no next row means no level-up.
 */
#include "cat_data_manager.h"

#include "cat_enums.h"
#include "data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scene_object_checks.h"
#include "table_asset.h"

namespace pawvane {

void CatDataManager::Awake() {
    if (IsOnDuplicateHub(*this)) return;
    // The hub check alone does not cover a second catalogue on some other object; that one must
    // neither replace the instance nor load tables.
    if (instance && instance != this) return; // a live catalogue exists already
    SetInstance(instance);
    initData();
}

void CatDataManager::initData() {
    const std::string_view cats = LoadTableAsset(engine(), myCatData[0], "catData");
    const std::string_view levels = LoadTableAsset(engine(), myCatData[1], "catLevelData");
    LoadTables(cats, levels);
}

CatData CatDataManager::ParseCatRow(const TableRow& row) {
    CatData c;
    c.CIdx = row.Int(0);
    c.cGrade = row.Int(1);
    // Both texts are copied into the row, so it does not depend on the table text staying alive.
    c.CatName = std::string(row.Text(2));
    c.CatDes = std::string(row.Text(3));
    c.ASkill = row.Int(4);
    c.PSkill = row.Int(5);
    return c;
}

CatLevelData CatDataManager::ParseCatLevelRow(const TableRow& row) {
    CatLevelData l;
    l.CIdx = row.Int(0);
    l.cLevel = row.Int(1);
    l.CatHp = row.Int(2);
    l.CSpeed = row.Double(3);
    l.ASkillData = row.Double(4);
    l.PSkillData = row.Double(5);
    l.cLVUPPieceCount = row.Int(6);
    l.cLVUPPrice = row.Int(7);
    l.cLVUPEXP = row.Int(8);
    return l;
}

void CatDataManager::LoadTables(std::string_view catText, std::string_view levelText) {
    // Clearing first lets the tables be loaded again without doubling rows; pointers handed out
    // earlier become invalid.
    CatDataList.clear();
    cLevelDic.clear();
    for (const TableRow& row : SplitTable(catText))
        CatDataList.push_back(ParseCatRow(row));
    for (const TableRow& row : SplitTable(levelText))
        cLevelDic.push_back(ParseCatLevelRow(row));
}

// [SECTION] lookups -------------------------------------------------------------------------------

const CatData* CatDataManager::FindCat(int cId) const {
    for (const CatData& c : CatDataList)
        if (c.CIdx == cId) return &c;
    return nullptr;
}

const CatLevelData* CatDataManager::FindLevelRow(int cId, int level) const {
    for (const CatLevelData& l : cLevelDic)
        if (l.CIdx == cId && l.cLevel == level) return &l;
    return nullptr;
}

int CatDataManager::CurrentLevel(int cId) const {
    const int level = DataManager::instance
                          ? DataManager::instance->getUserStateListData(DataListType::catLevel, cId)
                          : 0;
    // A cat not yet owned has level 0, for which the table has no row, so it is shown with its
    // level-1 values. The same holds when there is no DataManager.
    return level == 0 ? 1 : level;
}

const CatLevelData* CatDataManager::getCatLevelData(int cId) const {
    return FindLevelRow(cId, CurrentLevel(cId));
}

const CatLevelData* CatDataManager::getCatNextLevelData(int cId) const {
    const int level = CurrentLevel(cId);
    // The cap wins over the table: with the default caps a Normal cat at level 9 gets row 10, but
    // at level 10 it gets nullptr even if a row 11 exists.
    if (isCatGradeMaxLevel(level, cId)) return nullptr;
    return FindLevelRow(cId, level + 1);
}

bool CatDataManager::isCatGradeMaxLevel(int cLV, int cId) const {
    const CatData* cat = FindCat(cId);
    if (!cat) return false;
    switch (static_cast<CatGrade>(cat->cGrade)) {
    case CatGrade::Normal:
        return cLV == CatGradeMaxNums[0];
    case CatGrade::Rare:
        return cLV == CatGradeMaxNums[1];
    case CatGrade::Epic:
        return cLV == CatGradeMaxNums[2];
    default:
        return false;
    }
}

namespace {
// Shared lookup of the three getters below; the field is read only once the row is found, and the
// text in what goes into the warning.
template <class F> int CatField(const CatDataManager& m, int cId, const char* what, F field) {
    if (const CatData* c = m.FindCat(cId)) return field(*c);
    PV_LOG_WARN("%s of cat %d asked, but the catalogue has no such cat", what, cId);
    return 0;
}
} // namespace

int CatDataManager::getCatGrade(int cId) const {
    return CatField(*this, cId, "grade", [](const CatData& c) { return c.cGrade; });
}

int CatDataManager::getCatActiveSkill(int cId) const {
    return CatField(*this, cId, "active skill", [](const CatData& c) { return c.ASkill; });
}

int CatDataManager::getCatPassiveSkill(int cId) const {
    return CatField(*this, cId, "passive skill", [](const CatData& c) { return c.PSkill; });
}

// [SECTION] levelling up --------------------------------------------------------------------------

bool CatDataManager::CanLevelUp(int cId) const {
    DataManager* dm = DataManager::instance;
    // The row one level up carries the cost of reaching it, so price and pieces are taken from
    // there and not from the current row.
    const CatLevelData* next = getCatNextLevelData(cId);
    if (!dm || !next) return false;
    const bool owned =
        dm->getUserStateListData(DataListType::catState, cId) != static_cast<int>(CatState::none);
    return owned && dm->MyGold() >= next->cLVUPPrice &&
           dm->getUserStateListData(DataListType::catPiece, cId) >= next->cLVUPPieceCount;
}

bool CatDataManager::LevelUp(int cId) {
    if (!CanLevelUp(cId)) return false;
    DataManager& dm = *DataManager::instance;
    // Picked before the level is written: asked again afterwards, the lookup would return the row
    // two levels up.
    const CatLevelData next = *getCatNextLevelData(cId);
    // Pieces are passed as a negative change, while the level below is passed as the new value
    // itself.
    dm.setUserStateListData(DataListType::catPiece, cId, -next.cLVUPPieceCount);
    dm.setUserStateListData(DataListType::catLevel, cId, next.cLevel);
    dm.MyGold(-next.cLVUPPrice);
    dm.CurLevelExp(next.cLVUPEXP);
    return true;
}

int CatDataManager::CountLevelUpReady() const {
    const DataManager* dm = DataManager::instance;
    if (!dm) return 0;
    int ready = 0;
    for (const CatData& c : CatDataList) {
        const CatLevelData* next = getCatNextLevelData(c.CIdx);
        // Only pieces are compared, so a cat counts even while the gold for CanLevelUp is lacking.
        if (next &&
            dm->getUserStateListData(DataListType::catPiece, c.CIdx) >= next->cLVUPPieceCount)
            ++ready;
    }
    return ready;
}

} // namespace pawvane
