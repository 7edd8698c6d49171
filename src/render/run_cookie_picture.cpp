/*
 * Finds one level-table row through two global instances, giving an empty view if a step fails.
 */
#include "run_cookie_picture.h"

#include "data/data_manager.h"
#include "run/game_controller.h"

namespace pawvane::render {

std::string_view RunCookiePicture() {
    const GameController* gc = GameController::instance;
    const DataManager* dm = DataManager::instance;
    if (!gc || !dm || gc->cookieNum < 1) return {};
    const auto row = static_cast<size_t>(gc->cookieNum - 1);
    // With 5 rows, cookieNum 5 reads row 4 and 6 gives empty.
    if (row >= dm->LevelDataList.size()) return {};
    return dm->LevelDataList[row].CookieImg;
}

} // namespace pawvane::render
