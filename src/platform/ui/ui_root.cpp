#include "ui_root.h"

#include "platform/engine.h"

#include <algorithm>

namespace pawvane {

void UIRoot::SetScreenSize(int widthPixels, int heightPixels) {
    screen_ = {static_cast<float>(std::max(1, widthPixels)),
               static_cast<float>(std::max(1, heightPixels))};
}

float UIRoot::pixelSizeAdjustment() const {
    const float scale = std::min(screen_.x / static_cast<float>(std::max(1, manualWidth)),
                                 screen_.y / static_cast<float>(std::max(1, manualHeight)));
    return scale > 0 ? 1.0f / scale : 1.0f;
}

Vector2 UIRoot::ScreenToVirtual(Vector2 s) const {
    const float k = pixelSizeAdjustment();
    return {(s.x - screen_.x * 0.5f) * k, (screen_.y * 0.5f - s.y) * k};
}

Vector2 UIRoot::VirtualToScreen(Vector2 p) const {
    const float k = pixelSizeAdjustment();
    return {p.x / k + screen_.x * 0.5f, screen_.y * 0.5f - p.y / k};
}

void UIRoot::RootsOf(const Engine& engine, std::vector<UIRoot*>& out) {
    out.clear();
    LiveRegistry<UIRoot>::Compact();
    for (UIRoot* r : LiveRegistry<UIRoot>::Items())
        if (r && &r->engine() == &engine) out.push_back(r);
}

void UIRoot::SetScreenSizeAll(const Engine& engine, int widthPixels, int heightPixels) {
    for (UIRoot* r : LiveRegistry<UIRoot>::Items())
        if (r && &r->engine() == &engine) r->SetScreenSize(widthPixels, heightPixels);
}

} // namespace pawvane
