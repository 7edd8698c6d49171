#include "frame_stepper.h"

#include "platform/engine.h"

#include <cmath>

namespace pawvane::testing {

void StepFrames(Engine& engine, int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i)
        engine.Tick(frameSeconds);
}

void StepSeconds(Engine& engine, double seconds, double frameSeconds) {
    // The small allowance keeps 1.0 s at 60 fps at 60 frames despite rounding.
    StepFrames(engine, static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6)), frameSeconds);
}

} // namespace pawvane::testing
