/*
 * Records the block's animator and starting local position in Start, so that ResetPos can return a
 * moved block there.
 */
#include "obstacle_item.h"

#include "platform/animator.h"
#include "platform/game_object.h"

namespace pawvane {

void ObstacleItem::Start() {
    anim_ = gameObject().GetComponent<Animator>();
    isAnim = anim_ != nullptr;
    startVec = transform().localPosition;
    ResetPos();
}

void ObstacleItem::ResetPos() {
    isShow = false;
    transform().localPosition = startVec;
}

} // namespace pawvane
