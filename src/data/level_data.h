// One row of the user-level table "LevelData": what a user level gives and what leaving it takes.
#pragma once

#include <string>

namespace pawvane {

struct LevelData {
    int LId = 0;               // the user level of the row, from 1
    double AddScore = 0;       // score per cookie picked up in a run at this level
    int GoldBonus = 0;         // percent of gold added at a run's result
    double DamageDecrease = 0; // damage reduction shown in the profile popups
    int NextLevelEXP = 0;      // experience needed to leave this level; 0 at the top level
    std::string CookieImg;     // sprite name of this level's cookie
    int LevelUpRewardGold = 0; // gold granted when leaving this level
};

} // namespace pawvane
