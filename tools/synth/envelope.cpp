/*
 * Computes note levels purely from the time asked for, so a renderer can query any sample without
 * keeping state.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>

namespace pawvane::synth {

namespace {

float Held(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0f + (e.sustain - 1.0f) * (t / e.decay);
    return e.sustain;
}

} // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return Held(*this, t);
    // The release starts from the level actually reached, so a note let go in mid-attack fades
    // without a jump.
    const float fromLevel = Held(*this, held);
    const float r = t - held;
    if (r >= release) return 0;
    return fromLevel * (1.0f - r / release);
}

float Decay(float t, float tau) {
    return t < 0 ? 0.0f : std::exp(-t / std::max(tau, 1e-4f));
}

} // namespace pawvane::synth
