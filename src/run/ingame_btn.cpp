#include "ingame_btn.h"

#include "game_controller.h"

namespace pawvane {

void IngameBtn::OnPress(bool pressed) {
    if (!pressed || state_ != HUDEnum::SkillStart) return;
    if (GameController* gc = GameController::instance) gc->SetActiveSkill();
}

} // namespace pawvane
