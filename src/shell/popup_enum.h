// popupEnum: the kind of a lobby popup, set per popup in the scene (PopupBase::myType).
#pragma once

namespace pawvane {

enum class popupEnum {
    CatList = 0,
    RankList = 1,
    MissionList = 2,
    DailyMissionList = 3,
    Option = 4,
    BoxReward = 5,
    UserInfo = 6,
    UserLevelUp = 7,
    LanguageSelect = 8,
    Common = 9,
    NickSetting = 10,
    Credit = 11,
    CatInfo = 12,
    keyInfo = 13,
    CatRescueInfo = 14,
    AppRate = 15,
    GameStart = 16,
    Settings = 17,    // the device's settings, over the options
    Achievement = 18, // the games service's achievements
    Leaderboard = 19, // the games service's best-score board
};

} // namespace pawvane
