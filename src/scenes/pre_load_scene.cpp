#include "pre_load_scene.h"

#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "online/game_server_manager.h"
#include "platform/engine.h"

namespace pawvane {

namespace {

template <class T> T& AddManager(Engine& engine, GameObject& hub, const char* name) {
    return engine.CreateObject(name, &hub.transform()).AddComponent<T>();
}

} // namespace

void BuildPreLoadScene(Engine& engine) {
    GameObject& hub = engine.CreateObject("DataManager");
    // Added first, so it awakes first: a duplicate hub is marked before its managers awake.
    DataManager& data = hub.AddComponent<DataManager>();
    data.selectCatNum = pre_load::kSelectCatNum;
    data.keyKindCount = pre_load::kKeyKindCount;
    data.mapKindCount = pre_load::kMapKindCount;
    data.UserMaxLevel = pre_load::kUserMaxLevel;

    CatDataManager& cats = AddManager<CatDataManager>(engine, hub, "CatDataManager");
    cats.CatGradeMaxNums = pre_load::kCatGradeMaxNums;
    data.MissionManager = &AddManager<MissionDataManager>(engine, hub, "MissionDataManager");
    data.dayCheck = &AddManager<DayCheckManager>(engine, hub, "DayCheckManager");
    data.boxManager = &AddManager<BoxDataManager>(engine, hub, "BoxDataManager");
    data.packageManager = &AddManager<PackageItemManager>(engine, hub, "PackageItemManager");
    data.GameServer = &AddManager<GameServerManager>(engine, hub, "GameServerManager");
}

} // namespace pawvane
