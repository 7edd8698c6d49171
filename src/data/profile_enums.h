// The enumerations of the player's profile: scenes, maps and the state lists.
#pragma once

namespace pawvane {

// A scene's build index.
enum class SceneEnum { PreLoad = 0, Lobby = 1, Main = 2 };

// A map's number; its entry in the map-state list is number / 1000 - 1.
enum class StageSelect {
    Tutorial = -1,
    Forest = 1000,
    Block = 2000,
    Cloud = 3000,
    Spring = 4000,
    otherone = 4001
};

// Names one of the twelve state lists of DataManager; `none` names none.
enum class DataListType {
    none = 0,
    selectCatList = 1,
    selectCatLvList = 2,
    selectCatSlotList = 3,
    haveKeyList = 4,
    catState = 5,
    catPiece = 6,
    catLevel = 7,
    missionState = 8,
    missionCount = 9,
    dailyState = 10,
    dailyCount = 11,
    mapState = 12,
};

} // namespace pawvane
