// Key grades and reward items, the two enumerations the economy names things by.
#pragma once

namespace pawvane {

// A key grade; its entry in haveKeyList is its value - 2000.
enum class KeyGrade { Normal = 2000, Bronze = 2001, Silver = 2002, Gold = 2003 };
inline constexpr int kKeyGradeBase = 2000;

enum class RewardItemType {
    Gold = 3001,
    Jewel = 3002,
    Cat = 3003,
    BronzeKey = 3004,
    SilverKey = 3005,
    GoldKey = 3006
};

} // namespace pawvane
