// One row of the cat level table "catLevelData": a cat's values at one level, and the cost of
// reaching that level from the one below (never used on the level-1 row).
#pragma once

namespace pawvane {

struct CatLevelData {
    int CIdx = 0;
    int cLevel = 0;          // from 1
    int CatHp = 0;           // full health; the run drains 4 a second
    double CSpeed = 0;       // base track speed, shown as metres per second
    double ASkillData = 0;   // seconds per tenth of the skill gauge
    double PSkillData = 0;   // passive-skill value; carried, read by nothing yet
    int cLVUPPieceCount = 0; // pieces spent to reach this level
    int cLVUPPrice = 0;      // gold spent to reach this level
    int cLVUPEXP = 0;        // user experience granted on reaching it
};

} // namespace pawvane
