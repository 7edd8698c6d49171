/*
 * Reports one dodge to the GameController when a harmful slot or a moving hazard leaves the
 * trigger.
 */
#include "check_obstacle.h"

#include "ghost_scripts.h"
#include "obstacle_checker.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "run/game_controller.h"

namespace pawvane {

void CheckObstacle::OnTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag("Player") || o.CompareTag("Projectile")) return;
    GameController* gc = GameController::instance;
    if (!gc) return;
    // A ZIGZAG or FORWARD slot is passive and adds nothing here; its moving part counts through
    // GhostScripts below.
    if (const ObstacleChecker* slot = o.GetComponent<ObstacleChecker>())
        if (slot->shownType() != BlockTypes::BOTTOM && !IsPassive(slot->shownType()))
            gc->AvoidCount(1);
    if (o.GetComponent<GhostScripts>()) gc->AvoidCount(1);
}

} // namespace pawvane
