/*
 * Looks up the Animator on its own object at Start and stores it in the live runner, if there is
 * one.
 */
#include "char_cart_anim.h"

#include "character_controller_ingame.h"
#include "platform/animator.h"
#include "platform/game_object.h"

namespace pawvane {

void CharCartAnim::Start() {
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance)
        r->cartAnim_ = gameObject().GetComponent<Animator>();
}

} // namespace pawvane
