/*
 * Starts each frame with zeroed counters and a black window, then passes the same stats to the
 * scene and UI passes, so their counts add up.
 */
#include "renderer.h"

#include "game_window.h"
#include "gl.h"
#include "platform/engine.h"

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
    // The bars first: everything outside the virtual screen stays black.
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box, so a rectangle left enabled would keep the bars from being
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Letterbox box(w, h);
    scene_.Draw(engine_, box.viewport(), engine_.time.deltaTime, stats_);
    ui_.Draw(engine_, box, stats_);
}

} // namespace pawvane::render
