/*
 * Shifts the piece by the same step as the track chunks while the run is on, and deactivates it
 * past the recycle limit.
 */
#include "start_move_road.h"

#include "map_manager.h"
#include "platform/engine.h"

namespace pawvane {

void StartMoveRoad::Update() {
    const MapManager* map = MapManager::instance;
    if (!map || !map->RunIsOn()) return;
    transform().Translate(map->moveVector * (map->speed * engine().time.deltaTime));
    if (transform().position().z < MapManager::kRecycleZ) gameObject().SetActive(false);
}

} // namespace pawvane
