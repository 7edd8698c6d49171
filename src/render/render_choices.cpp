/*
 * Turns the quality preset and the reduced-motion wish into drawing settings, starting from the
 * defaults, which High keeps.
 */
#include "render_choices.h"

namespace pawvane::render {

RenderChoices RenderChoices::For(const PlayerSettings& settings, bool reducedMotion) {
    RenderChoices c;
    switch (settings.quality()) {
    case GraphicsQuality::Low:
        c.renderScale = 0.5f;
        c.particleShare = 0.3f;
        c.fogReach = 0.6f;
        c.shadows = false;
        break;
    case GraphicsQuality::Medium:
        c.renderScale = 0.8f;
        c.particleShare = 0.6f;
        c.fogReach = 0.8f;
        break;
    case GraphicsQuality::High:
        break;
    }
    if (reducedMotion || settings.On(Setting::ReducedMotion)) {
        c.cameraShake = false;
        c.bendSwing = false;
        // Scales what the preset chose, so it must come after the switch: Low ends at 0.3 * 0.5 =
        // 0.15.
        c.particleShare *= 0.5f;
    }
    return c;
}

} // namespace pawvane::render
