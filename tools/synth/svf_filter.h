// A state-variable filter (the trapezoidal, zero-delay form): low-pass, band-pass and high-pass
// from one state, stable for any cutoff below half the sample rate, so it can sweep per sample.
#pragma once

namespace pawvane::synth {

class SvfFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    explicit SvfFilter(Mode mode = Mode::LowPass) : mode_(mode) {}

    // Filters one sample. `resonance` 0 is gentle (Q 0.5), towards 1 it rings.
    float Process(float in, float cutoff, float resonance, float sampleRate);
    void Reset() { ic1_ = ic2_ = 0; }

private:
    Mode mode_;
    float ic1_ = 0;
    float ic2_ = 0;
    // Coefficients of the last cutoff and resonance: a swept filter is told a new cutoff only
    // every few samples, so most samples reuse them.
    float cutoff_ = -1, resonance_ = -1;
    float k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// One-pole low-pass smoothing: y += k (x − y). Cheap tone control for a whole track.
class OnePole {
public:
    float Process(float in, float cutoff, float sampleRate);

private:
    float y_ = 0;
};

} // namespace pawvane::synth
