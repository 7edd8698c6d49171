/*
 * Passes the running level number to the controller, then has one builder load it; the builder
 * asks back through LevelText, which reads from the library.
 */
#include "obstacle_manager.h"

#include "obstacle_creater.h"
#include "platform/engine.h"
#include "run/game_controller.h"

namespace pawvane {

void ObstacleManager::Awake() {
    SetInstance(instance);
}

const std::string* ObstacleManager::LevelText(int levelId) {
    const Resources* resources = engine().services().resources;
    const GameController* gc = GameController::instance;
    // Without a controller the map comes from the id: 2013 gives 2000. A changed map makes the
    // library read again.
    const int stage = gc ? gc->CurrentStage() : levelId - levelId % 1000;
    if (!preloaded_ || library_.stage() != stage) {
        library_.Preload(resources, stage);
        preloaded_ = true;
    }
    return library_.Find(resources, levelId);
}

void ObstacleManager::AddCreater(ObstacleCreater& cre) {
    creater_.push_back(&cre);
    // Set before LoadLevel, which builds its id from the controller's level.
    if (GameController* gc = GameController::instance) gc->CurrentLevel(upcnt);
    cre.LoadLevel();
    upcnt += 1;
}

void ObstacleManager::NextCreater() {
    GameController* gc = GameController::instance;
    if (gc) gc->CurrentLevel(upcnt);
    if (!(gc && gc->isTutorial) && !creater_.empty()) {
        // ClearCreter leaves createrCnt alone, so it may lie past the end of a newly filled list.
        if (createrCnt < 0 || static_cast<size_t>(createrCnt) >= creater_.size()) createrCnt = 0;
        if (ObstacleCreater* c = creater_[static_cast<size_t>(createrCnt)]) c->LoadLevel();
        createrCnt += 1;
        if (static_cast<size_t>(createrCnt) >= creater_.size()) createrCnt = 0;
    }
    // The number advances even in the tutorial, where no layout is loaded.
    upcnt += 1;
}

void ObstacleManager::ClearCreter() {
    creater_.clear();
}

} // namespace pawvane
