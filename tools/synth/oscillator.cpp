#include "oscillator.h"

#include <cmath>
#include <numbers>

namespace pawvane::synth {

namespace {

// Correction around a unit jump at phase 0, for a phase step dt.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap(float p) {
    return p - std::floor(p);
}

} // namespace

float Oscillator::Next(float frequency, float sampleRate) {
    const float dt = frequency / sampleRate;
    const float p = phase_;
    float out = 0;
    switch (wave_) {
    case Wave::Sine:
        out = SinTurns(p);
        break;
    case Wave::Triangle:
        out = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        break;
    case Wave::Saw:
        out = 2.0f * p - 1.0f - PolyBlep(p, dt);
        break;
    case Wave::Square:
    case Wave::Pulse: {
        const float duty = wave_ == Wave::Square ? 0.5f : duty_;
        out = p < duty ? 1.0f : -1.0f;
        out += PolyBlep(p, dt);
        out -= PolyBlep(Wrap(p - duty + 1.0f), dt);
        // Keep the pulse centred whatever its duty, so a thin pulse does not add a DC offset.
        out -= 2.0f * duty - 1.0f;
        break;
    }
    }
    phase_ = Wrap(p + dt);
    return out;
}

} // namespace pawvane::synth
