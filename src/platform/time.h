// The engine's clocks for one frame. Game code reads them through Engine::time.
#pragma once

#include <cstdint>

namespace pawvane {

// Waits and timed calls count as due this close to their time, so that a wait of 0.5 s is over
// after 30 frames of 1/60 s although the sum of those frames rounds a hair below 0.5.
constexpr double kDueTolerance = 1e-6;

struct Time {
    // Game time of this frame: the real frame time, capped at maximumDeltaTime, times timeScale.
    // Inside FixedUpdate it reads fixedDeltaTime, as game logic written for fixed steps expects.
    float deltaTime = 0;
    // Real time of this frame, whatever the time scale.
    float unscaledDeltaTime = 0;
    // 0 stops game time: timed calls, game-time waits and fixed steps stand still; real-time waits
    // and real-time tweens go on. Set by game code (pause, slow motion).
    float timeScale = 1;
    // Seconds of game time per physics step.
    float fixedDeltaTime = 0.02f;
    // Longest frame the game clock accepts; a longer hitch is cut to this, so the fixed-step
    // catch-up never runs more than ceil(maximumDeltaTime / fixedDeltaTime) steps in one frame.
    float maximumDeltaTime = 1.0f / 3.0f;

    double time = 0;         // game seconds since start
    double unscaledTime = 0; // real seconds since start, as the frames reported them
    double fixedTime = 0;    // game seconds of the fixed steps done
    int64_t frameCount = 0;  // frames begun
    bool inFixedTimeStep = false;
};

} // namespace pawvane
