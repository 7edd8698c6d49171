/*
 * Turns durations into whole frames and ticks an engine that many times.
 */
#include "frame_stepper.h"

#include "platform/engine.h"

#include <cmath>

namespace pawvane::testing {

void StepFrames(Engine& engine, int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i)
        engine.Tick(frameSeconds);
}

int FramesFor(double seconds, double frameSeconds) {
    // Part frames round up: 0.31 s at 60 fps is 18.6, so 19 frames.
    return static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
}

void StepSeconds(Engine& engine, double seconds, double frameSeconds) {
    StepFrames(engine, FramesFor(seconds, frameSeconds), frameSeconds);
}

} // namespace pawvane::testing
