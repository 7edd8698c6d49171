// Steps an engine at a fixed frame time, as the headless app does. Tests use it through
// EngineFixture or directly on an engine they build themselves.
#pragma once

namespace pawvane {
class Engine;
}

namespace pawvane::testing {

constexpr double kFrameSeconds = 1.0 / 60.0;

void StepFrames(Engine& engine, int frames, double frameSeconds = kFrameSeconds);
// Whole frames covering at least `seconds`; the small allowance keeps 1.0 s at 60 fps at 60
// frames despite rounding.
int FramesFor(double seconds, double frameSeconds = kFrameSeconds);
// Runs FramesFor(seconds) frames.
void StepSeconds(Engine& engine, double seconds, double frameSeconds = kFrameSeconds);

} // namespace pawvane::testing
