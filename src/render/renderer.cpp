#include "renderer.h"

#include "game_window.h"
#include "gl.h"
#include "platform/engine.h"
#include "render_choices.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render {

Renderer::Renderer(Engine& engine, GameWindow& window)
    : engine_(engine), window_(window), scene_(sprites_), ui_(sprites_) {
    engine_.AddSystem(*this);
}

Renderer::~Renderer() {
    engine_.RemoveSystem(*this);
}

void Renderer::Render() {
    stats_ = {};
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    const Letterbox box(w, h);
    const RenderChoices choices = RenderChoices::For(engine_.settings(), reducedMotion);
    const Viewport shown = box.viewport();
    // The bars first: everything outside the virtual screen stays black. A stretched 3D view
    // paints every pixel of the screen itself and the UI over it takes no depth, so then only
    // the bars, if the window has any, are cleared: a software rasteriser spends a whole pass
    // of the window's pixels on a clear.
    const bool stretched = choices.renderScale < 1;
    const bool bars = shown.width < w || shown.height < h;
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    if (!stretched || bars) {
        glClearColor(0, 0, 0, 1);
        glClear(stretched ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    SceneRenderer::Settings& look = scene_.settings;
    look.fogReach = choices.fogReach;
    look.cameraShake = choices.cameraShake;
    look.bendSwing = choices.bendSwing;
    look.shadows = choices.shadows;
    look.particleShare = choices.particleShare;
    if (!stretched) {
        scene_.Draw(engine_, shown, engine_.time.deltaTime, stats_);
    } else {
        auto scaled = [&](int pixels) {
            return std::max(1, static_cast<int>(std::lround(pixels * choices.renderScale)));
        };
        const Viewport drawn = scaled_.Bind(scaled(shown.width), scaled(shown.height));
        scene_.Draw(engine_, drawn, engine_.time.deltaTime, stats_);
        scaled_.StretchTo(shown);
        scene_.ShownAt(shown);
        glViewport(0, 0, w, h);
    }
    ui_.Draw(engine_, box, stats_);
}

} // namespace pawvane::render
