/*
 * Switches the engine-wide time scale with the press state; release writes 1 rather than restoring
 * an earlier scale.
 */
#include "story_on_press.h"

#include "platform/engine.h"

namespace pawvane {

void StoryOnPress::OnPress(bool isPressed) {
    engine().time.timeScale = isPressed ? speedUp : 1;
}

} // namespace pawvane
