// The boot scene, PreLoad (build index 0): the long-lived managers of the player data and the
// backend client, and their tuning.
//
// Its objects:
//   DataManager              (persistent root; DataManager)
//     CatDataManager         (CatDataManager: the catalogue, reached through its `instance`)
//     MissionDataManager     (DataManager.MissionManager)
//     DayCheckManager        (DataManager.dayCheck)
//     BoxDataManager         (DataManager.boxManager)
//     PackageItemManager     (DataManager.packageManager)
//     GameServerManager      (DataManager.GameServer)
// The managers are children of the data object, so they survive every scene change with it; on a
// second entry into the boot scene the new DataManager destroys its object and, with it, the
// duplicate managers, and the first set stays.
#pragma once

#include <array>

namespace pawvane {

class Engine;

namespace pre_load {

inline constexpr int kSelectCatNum = 4;  // relay slots 0..3
inline constexpr int kKeyKindCount = 4;  // Normal, Bronze, Silver, Gold
inline constexpr int kMapKindCount = 4;  // Forest, Block, Cloud, Spring: the lobby offers all four
inline constexpr int kUserMaxLevel = 20; // rows of "LevelData"
// Highest level of a Normal, Rare and Epic cat: rows of "catLevelData" per grade.
inline constexpr std::array<int, 3> kCatGradeMaxNums{10, 15, 20};

} // namespace pre_load

// Builds the boot scene's objects into the engine (the scene builder registered at index 0).
void BuildPreLoadScene(Engine& engine);

} // namespace pawvane
