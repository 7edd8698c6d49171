/*
 * Settles what a moving hazard does when the runner or a projectile enters its trigger, reading
 * the run's state from GameController; without one, nothing happens and the hazard stays shown.
 */
#include "ghost_scripts.h"

#include "obstacle_checker.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"

namespace pawvane {

void GhostScripts::OnTriggerEnter(Collider& other) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    const GameObject& o = other.gameObject();
    if (o.CompareTag("Player")) {
        if (gc->isUpScore) {
            gc->DestroyObs();
            gc->AddScore(ObstacleChecker::kShieldScore);
        }
        // Score, blow and smash each hang on their own flag, tested one by one; the hazard is
        // hidden whichever of them hold.
        if (gc->isTouch())
            if (CharacterControllerIngame* r = CharacterControllerIngame::instance)
                r->CharacterHPChange(CharacterControllerIngame::kBlow, false);
        if (gc->isInvincibility) gc->DestroyObs();
        if (go_) go_->SetActive(false);
    }
    if (o.CompareTag("Projectile")) {
        gc->DestroyObs();
        gc->AddScore(ObstacleChecker::kProjectileScore);
        if (go_) go_->SetActive(false);
    }
}

} // namespace pawvane
