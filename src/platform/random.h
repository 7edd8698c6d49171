// The engine's seeded random generator. One per engine, so a run is a pure function of its seed.
//
// xoshiro128** seeded through SplitMix64: small, fast and, unlike the standard distributions,
// gives the same numbers with every compiler and standard library.
#pragma once

#include <array>
#include <cstdint>

namespace pawvane {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // The generator's whole state: a run journal keeps it so that a replay draws the same
    // numbers from the run's first frame on. An all-zero state is the one xoshiro never leaves;
    // SetState refuses it (returns false, keeping the state).
    using State = std::array<uint32_t, 4>;
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    bool SetState(const State& state);

    uint32_t NextU32();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty, as game code written for editor-based engines expects.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();

private:
    uint32_t s_[4];
};

} // namespace pawvane
