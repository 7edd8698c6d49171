/*
 * Fetches the particle system of its own object on every enable and plays it on request.
 */
#include "set_lemon_effect.h"

#include "platform/game_object.h"
#include "platform/particle_system.h"

namespace pawvane {

void SetLemonEffect::OnEnable() {
    ps_ = gameObject().GetComponent<ParticleSystem>();
}

void SetLemonEffect::ParticlePlay() {
    if (ps_) ps_->Play();
}

} // namespace pawvane
