// The renderer as an engine system: in the frame's Render phase it draws the 3D world and then
// the UI on top, into the window's back buffer; the loop presents it after the frame. It follows
// the player's settings every frame (RenderChoices): below the high preset the 3D world is drawn
// at a share of the pixels and stretched to its place, the UI always at the window's own.
//
// It only reads engine state (and the particles it simulates itself), so a run drawn in a
// window plays exactly as the same run headless. Add one per engine; it registers itself and
// must not outlive the engine or the window's GL context.
#pragma once

#include "frame_stats.h"
#include "platform/engine_system.h"
#include "scaled_target.h"
#include "scene_renderer.h"
#include "sprite_texture.h"
#include "ui_renderer.h"

namespace pawvane {
class Engine;
}

namespace pawvane::render {

class GameWindow;

class Renderer final : public EngineSystem {
public:
    Renderer(Engine& engine, GameWindow& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;

    const FrameStats& lastFrame() const { return stats_; }
    const SpriteTexture& sprites() const { return sprites_; }
    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    // Less motion for this start, whatever the player's setting (--reduced-motion).
    bool reducedMotion = false;

private:
    Engine& engine_;
    GameWindow& window_;
    SpriteTexture sprites_; // before the passes that draw from it
    SceneRenderer scene_;
    UiRenderer ui_;
    ScaledTarget scaled_; // the 3D view below the high preset's full resolution
    FrameStats stats_;
};

} // namespace pawvane::render
