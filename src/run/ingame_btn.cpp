/*
 * Forwards a press to GameController, filtering out releases and buttons of other kinds.
 */
#include "ingame_btn.h"

#include "game_controller.h"

namespace pawvane {

void IngameBtn::OnPress(bool isPressed) {
    if (!isPressed || state_ != HUDEnum::SkillStart) return;
    if (GameController* gc = GameController::instance) gc->SetActiveSkill();
}

} // namespace pawvane
