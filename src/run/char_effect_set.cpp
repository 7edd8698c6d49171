/*
 * Registers the parts of one effect object with the runner at Start, then switches the object off
 * for the yoga cat.
 */
#include "char_effect_set.h"

#include "character_controller_ingame.h"
#include "game_controller.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"

namespace pawvane {

void CharEffectSet::Start() {
    p_System = gameObject().GetComponent<ParticleSystem>();
    CharacterControllerIngame* r = CharacterControllerIngame::instance;
    if (r) {
        if (!p_System)
            r->charShield = shield_;
        else
            r->chaPar = p_System;
        // An object with no tween set must not clear one that another object registered.
        if (t_sclale) r->shieldScale = t_sclale;
    }
    const GameController* gc = GameController::instance;
    if (gc && gc->charNum == CharacterControllerIngame::kYogaCat) gameObject().SetActive(false);
}

} // namespace pawvane
