/*
 * Joins the runner's projectile list on Start, then alternates between flying and parked.
 * StartMove turns on the collider and effect and restarts the tween; EndMove turns both off and
 * returns the object to the position recorded at Start.
 */
#include "projectile_mover.h"

#include "character_controller_ingame.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/tween/tween_position.h"

namespace pawvane {

void ProjectileMover::Start() {
    col = gameObject().GetComponent<Collider>();
    tpos = gameObject().GetComponent<TweenPosition>();
    startPos = transform().localPosition;
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance)
        r->projecTiles.push_back(this);
}

void ProjectileMover::StartMove() {
    isMove = true;
    if (col) col->SetEnabled(true);
    if (effect_) effect_->SetActive(true);
    if (tpos) {
        const CharacterControllerIngame* r = CharacterControllerIngame::instance;
        const float x = r ? r->MyPos().x : 0;
        // Equal x at both ends keeps the flight in the launch lane, even if the runner then
        // changes lanes.
        tpos->from.x = x;
        tpos->to.x = x;
        tpos->Restart();
    }
}

void ProjectileMover::EndMove() {
    if (col) col->SetEnabled(false);
    if (effect_) effect_->SetActive(false);
    isMove = false;
    transform().localPosition = startPos;
}

} // namespace pawvane
