/*
 * Converts between window pixels and centred virtual pixels, using one scale for both axes, and
 * looks up an engine's roots in the shared registry.
 */
#include "ui_root.h"

#include "platform/engine.h"

#include <algorithm>

namespace pawvane {

Vector2 UIRoot::screenSize() const {
    const Vector2 s = engine().input.screenSize();
    return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

float UIRoot::pixelSizeAdjustment() const {
    const Vector2 screen = screenSize();
    // The smaller ratio makes the whole virtual screen fit: a 1080 x 2400 window gives min(1.5,
    // 1.875) = 1.5, so the result is about 0.667.
    const float scale = std::min(screen.x / static_cast<float>(std::max(1, manualWidth)),
                                 screen.y / static_cast<float>(std::max(1, manualHeight)));
    return scale > 0 ? 1.0f / scale : 1.0f;
}

Vector2 UIRoot::ScreenToVirtual(Vector2 s) const {
    const Vector2 screen = screenSize();
    const float k = pixelSizeAdjustment();
    return {(s.x - screen.x * 0.5f) * k, (s.y - screen.y * 0.5f) * k};
}

Vector2 UIRoot::VirtualToScreen(Vector2 p) const {
    const Vector2 screen = screenSize();
    const float k = pixelSizeAdjustment();
    return {p.x / k + screen.x * 0.5f, p.y / k + screen.y * 0.5f};
}

void UIRoot::RootsOf(const Engine& engine, std::vector<UIRoot*>& out) {
    LiveRegistry<UIRoot>::ItemsOf(engine, out);
}

UIRoot* UIRoot::FirstOf(const Engine& engine) {
    // Items() is not limited to one engine, hence the engine check.
    for (UIRoot* r : LiveRegistry<UIRoot>::Items())
        if (r && &r->engine() == &engine) return r;
    return nullptr;
}

} // namespace pawvane
