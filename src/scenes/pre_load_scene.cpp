/*
 * Assembles the boot scene in a fixed order: the persistent managers, the sound manager, the
 * camera and then the boot's view. The managers hang under one hub object whose data component is
 * given its limits and pointers to several of its children, so a hub is wired only to managers
 * built along with it.
 */
#include "pre_load_scene.h"

#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "online/ads_manager.h"
#include "online/game_server_manager.h"
#include "online/gpgs_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "scene_sound.h"

namespace pawvane {

namespace {

constexpr Color kBootSky{0.98f, 0.93f, 0.84f, 1};

// Parenting to the hub ties the manager's lifetime to it: when the hub is destroyed, so is the
// manager.
template <class T> T& AddManager(Engine& engine, GameObject& hub, const char* name) {
    return engine.CreateObject(name, &hub.transform()).AddComponent<T>();
}

} // namespace

void pre_load::BuildManagers(Engine& engine) {
    GameObject& hub = engine.CreateObject("DataManager");
    // Added first, so it awakes first: a duplicate hub is marked before its managers awake.
    DataManager& data = hub.AddComponent<DataManager>();
    // The limits are plain fields written from the constants in the header, so tuning is changed
    // there and not in this function.
    data.selectCatNum = pre_load::kSelectCatNum;
    data.keyKindCount = pre_load::kKeyKindCount;
    data.mapKindCount = pre_load::kMapKindCount;
    data.UserMaxLevel = pre_load::kUserMaxLevel;

    CatDataManager& cats = AddManager<CatDataManager>(engine, hub, "CatDataManager");
    // The array is read by position: index 0 holds 10 for Normal and index 2 holds 20 for Epic, so
    // reordering it would compile and still swap the limits.
    cats.CatGradeMaxNums = pre_load::kCatGradeMaxNums;
    // The data component borrows these addresses; the objects belong to the scene tree under the
    // hub.
    data.MissionManager = &AddManager<MissionDataManager>(engine, hub, "MissionDataManager");
    data.dayCheck = &AddManager<DayCheckManager>(engine, hub, "DayCheckManager");
    data.boxManager = &AddManager<BoxDataManager>(engine, hub, "BoxDataManager");
    data.packageManager = &AddManager<PackageItemManager>(engine, hub, "PackageItemManager");
    data.GameServer = &AddManager<GameServerManager>(engine, hub, "GameServerManager");
    // The last two managers are not handed to the data component, so their references are dropped
    // and only the tree holds them here.
    AddManager<GPGSManager>(engine, hub, "GPGSManager");
    AddManager<AdsManager>(engine, hub, "AdsManager");
}

void BuildPreLoadScene(Engine& engine) {
    pre_load::BuildManagers(engine);
    BuildSoundManager(engine);
    engine.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = kBootSky;
    pre_load::BuildPreLoadView(engine);
}

} // namespace pawvane
