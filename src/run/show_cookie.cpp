/*
 * Toggles the picture picked by cookieNum, which counts from 1: 3 picks index 2, while 0 or a
 * number past the list changes nothing.
 */
#include "show_cookie.h"

#include "game_controller.h"
#include "platform/game_object.h"

namespace pawvane {

void ShowCookie::Show(bool visible) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    const int i = gc->cookieNum - 1;
    if (i < 0 || static_cast<size_t>(i) >= cookies_.size() || !cookies_[static_cast<size_t>(i)])
        return;
    cookies_[static_cast<size_t>(i)]->SetActive(visible);
}

} // namespace pawvane
