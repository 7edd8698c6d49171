// What the renderer draws for the player's settings: the graphics quality's preset (the share of
// the window's pixels the 3D view is drawn at, the share of particles, the fog, the blob
// shadows) and what reduced motion takes away (the camera's shake on a hit, the side-to-side
// swing of the world's bend, half the particles). The renderer reads them every frame, so a
// change on the settings page shows at once. Scenery density is the run scene's (it places fewer
// props on a lower preset when it is built).
//
//            render scale  particles  fog reach  shadows
//   low          0.5          0.3        0.6        no
//   medium       0.8          0.6        0.8        yes
//   high         1            1          1          yes
// (The fog reach scales the scene renderer's fog distances: a lower preset fogs nearer.)
#pragma once

#include "platform/player_settings.h"

namespace pawvane::render {

struct RenderChoices {
    float renderScale = 1;   // of the window's pixels, each way
    float particleShare = 1; // of each system's burst and rate
    float fogReach = 1;      // of the scene's fog distances
    bool shadows = true;
    bool cameraShake = true;
    bool bendSwing = true;

    // `reducedMotion`: less motion whatever the setting (the command line's --reduced-motion).
    static RenderChoices For(const PlayerSettings& settings, bool reducedMotion = false);
};

} // namespace pawvane::render
