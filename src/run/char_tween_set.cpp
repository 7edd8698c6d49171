/*
 * Finds the TweenColor on its own object at Start and stores it as the runner's tweenC.
 */
#include "char_tween_set.h"

#include "character_controller_ingame.h"
#include "platform/game_object.h"
#include "platform/tween/tween_color.h"

namespace pawvane {

void CharTweenSet::Start() {
    col = gameObject().GetComponent<TweenColor>();
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance) r->tweenC = col;
}

} // namespace pawvane
