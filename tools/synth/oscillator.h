// A phase-accumulating oscillator: sine, triangle, saw, square and pulse waves.
//
// Saw and pulse use PolyBLEP smoothing at their jumps, which keeps the aliasing of a naive
// waveform out of the 22 kHz clips without the cost of a band-limited table.
#pragma once

#include <numbers>

namespace pawvane::synth {

// sin(2π · turns), from a polynomial: accurate to a few millionths, and cheaper than the
// library sine on the hot path of every voice.
inline float SinTurns(float turns) {
    // Whole turns off by truncation (phases stay far below the int range); then [0, 1).
    float x = turns - static_cast<float>(static_cast<int>(turns));
    if (x < 0) x += 1.0f;
    // Fold onto [-1/4, 1/4] turn, where the series converges quickly.
    if (x >= 0.75f)
        x -= 1.0f;
    else if (x > 0.25f)
        x = 0.5f - x;
    const float a = 2.0f * std::numbers::pi_v<float> * x;
    const float a2 = a * a;
    return a * (1.0f +
                a2 * (-1.0f / 6 + a2 * (1.0f / 120 + a2 * (-1.0f / 5040 + a2 * (1.0f / 362880)))));
}

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, float duty = 0.5f) : wave_(wave), duty_(duty) {}

    // One sample at `frequency` Hz, then advances the phase by one sample.
    float Next(float frequency, float sampleRate);
    void SetDuty(float duty) { duty_ = duty; }
    void SetPhase(float phase) { phase_ = phase; }
    float phase() const { return phase_; }

private:
    Wave wave_;
    float duty_;
    float phase_ = 0; // 0..1
};

} // namespace pawvane::synth
