/*
 * Parses the loaded run scene's layout texts into grids, counting up from the current stage's id;
 * without a manager or chunks the list is empty.
 */
#include "map_layouts.h"

#include "run/game_controller.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

namespace pawvane {

std::vector<LayoutGrid> LayoutsOfRunScene() {
    std::vector<LayoutGrid> layouts;
    ObstacleManager* om = ObstacleManager::instance;
    const GameController* gc = GameController::instance;
    if (!om || !gc || om->creater_.empty()) return layouts;
    const size_t rows = om->creater_.front()->rowCount();
    for (int level = 0;; ++level) {
        const std::string* text = om->LevelText(gc->CurrentStage() + level);
        // The first id without a text ends the list.
        if (!text) break;
        layouts.push_back(ParseLayoutGrid(*text, rows));
    }
    return layouts;
}

} // namespace pawvane
