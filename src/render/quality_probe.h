// The first start's measurement that picks the graphics preset: a dozen frames of a busy track
// scene of the game's own shapes (a hundred and fifty obstacles, pickups and trees on a ground,
// lit and fogged as a run is) drawn offscreen at the window's full size and waited for
// (glFinish), so that a software rasteriser's time counts. The mean time of a frame picks the
// preset (Choose); the window stores it as the player's setting, which the player may change.
#pragma once

#include "platform/player_settings.h"

namespace pawvane::render {

class SpriteTexture;

class QualityProbe {
public:
    static constexpr int kFrames = 12;
    // Up to this many milliseconds a probe frame: high; up to the second: medium; above: low.
    static constexpr double kHighUpToMs = 12, kMediumUpToMs = 28;

    static GraphicsQuality Choose(double msPerFrame);
    // Needs a current GL context. Leaves the window's framebuffer bound.
    static double MeasureMs(const SpriteTexture& sprites, int width, int height);
};

} // namespace pawvane::render
