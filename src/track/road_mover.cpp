/*
 * Shifts a chunk by direction times speed times frame time, and once its world z is below the
 * recycle limit hands it to the map and then calls the obstacle manager.
 */
#include "road_mover.h"

#include "map_manager.h"
#include "obstacle_manager.h"
#include "platform/engine.h"

namespace pawvane {

void RoadMover::OverUpdate() {
    const MapManager* map = MapManager::instance;
    if (!map) return;
    transform().Translate(map->moveVector * (map->speed * engine().time.deltaTime));
}

void RoadMover::OverFixedUpdate() {
    MapManager* map = MapManager::instance;
    if (!map || !(transform().position().z < MapManager::kRecycleZ)) return;
    map->DestroyChunk(*this);
    if (ObstacleManager* o = ObstacleManager::instance) o->NextCreater();
}

void RoadMover::SetNight() {
    // A chunk may lack either dressing, so both are checked.
    if (tiles_[0]) tiles_[0]->SetActive(false);
    if (tiles_[1]) tiles_[1]->SetActive(true);
}

} // namespace pawvane
