/*
 * Passes a button press on to the runner's SetJump while the trap flag is set; releases are
 * ignored.
 */
#include "char_jump.h"

#include "character_controller_ingame.h"
#include "game_controller.h"

namespace pawvane {

void CharJump::OnPress(bool isPressed) {
    const GameController* gc = GameController::instance;
    if (!isPressed || !gc || !gc->isTrap) return;
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance) r->SetJump(isLeft);
}

} // namespace pawvane
