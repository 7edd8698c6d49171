/*
 * Loads one layout at start-up and switches the scene's row objects on or off to match it, lane by
 * lane.
 */
#include "map_show_manager.h"

#include "layout_reader.h"
#include "level_library.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

#include <algorithm>

namespace pawvane {

namespace {
void Show(std::vector<GameObject*>& row, size_t i, bool visible) {
    if (i < row.size() && row[i]) row[i]->SetActive(visible);
}
} // namespace

void MapShowManager::Awake() {
    SetInstance(instance);
}

void MapShowManager::Start() {
    // Stage 2 with level 5 gives id 2005.
    const int levelId = stage * 1000 + levels;
    const Resources* resources = engine().services().resources;
    const std::optional<std::string> text =
        resources ? resources->LoadText(LevelResourceName(levelId)) : std::nullopt;
    if (!text) {
        PV_LOG_ERROR("no layout %d to show", levelId);
        return;
    }
    // The longest lane sets the row limit, and Show ignores rows past the end of a shorter one.
    // Objects beyond the text's last row keep their scene state.
    const size_t rows = std::max({obslacleL.size(), obslacleC.size(), obslacleR.size()});
    ForEachLayoutRow(*text, rows, [&](size_t i, const LayoutRow& row) {
        Show(obslacleL, i, row.left() != 0);
        Show(obslacleC, i, row.center() != 0);
        Show(obslacleR, i, row.right() != 0);
    });
}

} // namespace pawvane
