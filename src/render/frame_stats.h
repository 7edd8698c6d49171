// What one drawn frame cost the GPU side: draw calls and instances, for the benchmark and the
// draw-call budget (at most 100 per frame of a run, whatever the GPU).
#pragma once

namespace pawvane::render {

struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
};

} // namespace pawvane::render
