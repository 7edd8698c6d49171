// One row of the cat table "catData": who a cat is. The player's own state of each cat lives in
// DataManager's catState / catPiece / catLevel lists, indexed by CIdx.
#pragma once

#include <string>

namespace pawvane {

struct CatData {
    int CIdx = 0;        // equals the row's position in the table, from 0
    int cGrade = 0;      // a CatGrade value
    std::string CatName; // localization key of the name
    std::string CatDes;  // localization key of the description
    int ASkill = 0;      // an ActiveSkill value
    int PSkill = 0;      // a PassiveSkill value
};

} // namespace pawvane
