/*
 * Runs the effect's clock: Play restarts it from zero even while playing, and Update ends a
 * non-looping effect once duration is reached.
 */
#include "particle_system.h"

#include "engine.h"

namespace pawvane {

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += engine().time.deltaTime;
    if (!loop && time_ >= duration) playing_ = false;
}

} // namespace pawvane
