/*
 * Looks up the first child's animator in Start and toggles its "Loop" flag; while the pointer is
 * null both calls do nothing.
 */
#include "npc_anim_play.h"

#include "platform/animator.h"
#include "platform/game_object.h"

namespace pawvane {

void NPCAnimPlay::Start() {
    Transform* first = transform().GetChild(0);
    anims_ = first ? first->gameObject().GetComponent<Animator>() : nullptr;
}

void NPCAnimPlay::PlayAnim() {
    if (anims_) anims_->SetBool("Loop", false);
}

void NPCAnimPlay::StopAnim() {
    if (anims_) anims_->SetBool("Loop", true);
}

} // namespace pawvane
