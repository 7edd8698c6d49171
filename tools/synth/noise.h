// White noise from a 32-bit xorshift generator: the same seed gives the same noise on every
// machine, which keeps the generated clips byte-identical from one build to the next.
#pragma once

#include <cstdint>

namespace pawvane::synth {

class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Uniform integer in [0, n).
    uint32_t Below(uint32_t n) {
        Next();
        return static_cast<uint32_t>((static_cast<uint64_t>(state_) * n) >> 32);
    }

private:
    uint32_t state_;
};

} // namespace pawvane::synth
