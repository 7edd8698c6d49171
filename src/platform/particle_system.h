// A particle effect's state: whether it plays, how many particles it emits per second, their
// start colour. The renderer spawns and draws the particles; here only the clock runs, so that a
// burst that is not looping ends after its duration (in game time, like the effects it draws).
#pragma once

#include "component.h"
#include "math.h"

#include <cstdint>

namespace pawvane {

class ParticleSystem : public Component {
public:
    // Particles per second while emitting (rate over time), before rateMultiplier.
    float emissionRate = 10;
    float rateMultiplier = 1;
    // Particles emitted at once when Play starts.
    int burstCount = 0;
    Color startColor{1, 1, 1, 1};
    // How the renderer draws the particles: soft puffs flying up and away, or speed streaks
    // beside the system that rush back down the track. A look only: nothing of the run reads it.
    enum class Look { Puff, Streaks };
    Look look = Look::Puff;
    float startLifetime = 1; // seconds a particle lives
    float startSpeed = 5;
    float startSize = 1;
    float duration = 5; // seconds of emission per play
    bool loop = true;
    bool playOnAwake = false;

    void Play();
    // Stops emitting at once; the renderer lets live particles fade.
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; } // seconds since Play
    float currentRate() const { return emissionRate * rateMultiplier; }
    // Rises on every Play (a renderer uses it to start a new burst).
    uint64_t playCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    float time_ = 0;
    uint64_t playCount_ = 0;
    bool playing_ = false;
};

} // namespace pawvane
