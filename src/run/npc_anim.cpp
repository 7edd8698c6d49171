/*
 * Starts the loop on the listed animators, skipping empty slots.
 */
#include "npc_anim.h"

#include "platform/animator.h"

namespace pawvane {

void NPCAnim::PlayAnim() {
    for (Animator* a : anims_)
        if (a) a->SetBool("Loop", true);
}

} // namespace pawvane
