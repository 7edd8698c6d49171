// A headless game over a fresh data folder, booted and in a running run scene, for the
// benchmarks that measure a frame of a run (bench/run, and bench/window, which draws it). The
// ring of track chunks can be made longer than the scene's own, to see how a frame's cost grows
// with the scene: the map's chunk templates are repeated round the ring.
#pragma once

#include "headless_game.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "track/map_manager.h"
#include "track/obstacle_manager.h"

#include <vector>

namespace pawvane::bench {

struct RunningGame : HeadlessGame {
    // `chunks`: the length of the ring; 0 keeps the scene's. `quality`: the graphics preset the
    // run is built and drawn with.
    explicit RunningGame(int map = 1000, int chunks = 0,
                         GraphicsQuality quality = GraphicsQuality::High) {
        engine().settings().Set(Setting::Quality, static_cast<int>(quality));
        DataManager& dm = *DataManager::instance;
        dm.MapNum(map);
        dm.SetNewScene(SceneEnum::Main);
        // The map's chunks are made a little after the scene starts: there is time to add more.
        while (!MapManager::instance)
            Tick(1);
        if (chunks > 0) LengthenRing(*MapManager::instance, static_cast<size_t>(chunks));
        while (!(GameController::instance && GameController::instance->isGameStart)) {
            Tick(1);
            KeepLayoutsBeforePortal();
        }
    }
    static void LengthenRing(MapManager& map, size_t chunks) {
        for (std::vector<Prefab>* set : {&map.stage_1, &map.stage_2, &map.stage_3, &map.stage_4}) {
            const size_t own = set->size();
            for (size_t i = own; own > 0 && i < chunks; ++i)
                set->push_back((*set)[i % own]);
        }
    }
    // The layouts go round before the map's last one (whose portal would load the next map),
    // also while a long ring is being filled.
    static void KeepLayoutsBeforePortal() {
        if (ObstacleManager* om = ObstacleManager::instance)
            if (om->upcnt >= 40) om->upcnt = 22; // after nightfall (layout 20), before the portal
    }
};

// Keeps the runner running on this map: no blow ends a benchmark's run or stops its track, and
// the layouts stay before the portal.
inline void KeepRunning() {
    GameController& gc = *GameController::instance;
    CharacterControllerIngame& runner = *CharacterControllerIngame::instance;
    gc.isInvincibility = true;
    runner.health = runner.maxHealth;
    RunningGame::KeepLayoutsBeforePortal();
}

} // namespace pawvane::bench
