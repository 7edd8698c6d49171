// The enumerations of the cat catalogue: grades, ownership states and the two skill kinds.
#pragma once

namespace pawvane {

enum class CatGrade { None = 0, Normal = 1, Rare = 2, Epic = 3 };

// A cat's entry in the catState list. Anything but `none` means owned.
enum class CatState { none = 0, unlock = 1, buy = 2, select = 3, unselect = 4 };

enum class ActiveSkill {
    None = 0,
    Dash = 1,
    SuperDash = 2,
    ObslacleDestroy = 3,
    Ghost = 4,
    HealthUp = 5,
    Shield = 6,
    Jump = 7,
};

enum class PassiveSkill {
    None = 0,
    CoinPer = 1,
    Revive = 2,
    Magnetic = 3,
    PlusScore = 4,
    Invin = 5
};

} // namespace pawvane
