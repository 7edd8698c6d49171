// The picture the run's cookies show: the level table's CookieImg in the row of the user level
// the run started with (GameController::cookieNum, row cookieNum - 1), the picture the cookie
// score and the profile popups go by. The renderer's one look at game state, read-only: the
// scene holds every cookie pickup as the same "cookie" shape, and which picture that shape
// stands for is decided by the player's level, which only the run controller and the data
// manager know.
#pragma once

#include <string_view>

namespace pawvane::render {

// Empty when there is no run controller, no data manager or no such row (a scene drawn on its
// own): the cookies are then drawn as their 3D shape.
std::string_view RunCookiePicture();

} // namespace pawvane::render
