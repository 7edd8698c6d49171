// The boot scene, PreLoad (build index 0): the long-lived managers of the player data, the
// backend and the games service, with their tuning; and the boot's own screen.
//
// Its objects:
//   DataManager              (persistent root; DataManager)
//     CatDataManager         (CatDataManager: the catalogue, reached through its `instance`)
//     MissionDataManager     (DataManager.MissionManager)
//     DayCheckManager        (DataManager.dayCheck)
//     BoxDataManager         (DataManager.boxManager)
//     PackageItemManager     (DataManager.packageManager)
//     GameServerManager      (DataManager.GameServer)
//     GPGSManager            (GPGSManager: the games service, reached through its `instance`)
//   SoundManager             (this scene's sounds: the dialogs' taps)
//   Main Camera
//   UI Root                  (the 720 x 1280 portrait screen, pre_load_scene_view.cpp)
//     PreloaderManger        (the boot controller, wired to everything below)
//     Background, Logo_Korean / Logo_Global, LoadingTxt, PreloadBar, LoadingTips
//     PreStory               (the first-run story: panels of text; held, it plays faster)
//     PopupBackdrop, NickSettingPup, UpdateNoticePup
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

// The boot's screen.
inline constexpr float kPreloadTick = 0.1f;    // seconds per step of the loading bar
inline constexpr float kStorySpeedUp = 4;      // time scale while the story is held
inline constexpr float kStoryPanelSeconds = 3; // game seconds per story panel
inline constexpr int kStoryPanelCount = 4;
inline constexpr int kNickCharacterLimit = 12;

// Builds the boot's screen under a new UI root: the boot controller and everything it shows.
void BuildPreLoadView(Engine& engine);
// Builds the long-lived managers: the DataManager object and its children (the first part of
// the scene; a replay builds them alone, to play a run without a boot).
void BuildManagers(Engine& engine);

} // namespace pre_load

// Builds the boot scene's objects into the engine (the scene builder registered at index 0).
void BuildPreLoadScene(Engine& engine);

} // namespace pawvane
