/*
 * Runs two recursive filters one sample at a time; each result depends on state left by the
 * previous call, so every signal needs its own instance.
 */
#include "svf_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pawvane::synth {

float SvfFilter::Process(float in, float cutoff, float resonance, float sampleRate) {
    if (cutoff != cutoff_ || resonance != resonance_) {
        cutoff_ = cutoff;
        resonance_ = resonance;
        // The tangent below climbs steeply towards half the sample rate, so the cutoff stops
        // short: at 20000 Hz, at 9000.
        const float fc = std::clamp(cutoff, 20.0f, sampleRate * 0.45f);
        const float g = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
        // Damping falls from 2 to 0.1, never 0, so full resonance still decays.
        k_ = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const float k = k_;
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
    case Mode::LowPass:
        return v2;
    case Mode::BandPass:
        return v1;
    case Mode::HighPass:
        return in - k * v1 - v2;
    }
    return v2;
}

float OnePole::Process(float in, float cutoff, float sampleRate) {
    const float k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate);
    y_ += k * (in - y_);
    return y_;
}

} // namespace pawvane::synth
