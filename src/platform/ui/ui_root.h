// The top of a screen-space UI tree: a fixed virtual screen of 720 x 1280 pixels (portrait),
// fitted into the window.
//
// Everything under the root is laid out in virtual pixels, origin at the screen's centre, x to
// the right, y up; keep the root's own transform at the origin with scale 1. The virtual screen is
// scaled uniformly to fit the window (letterboxed on the long side), so one virtual pixel is
// 1 / pixelSizeAdjustment() window pixels and a window pixel is pixelSizeAdjustment()
// virtual pixels. Pointer moves arrive in window pixels; multiply by it to move widgets. The
// window size is the one the engine's input reports (Input::SetScreenSize).
#pragma once

#include "platform/component.h"
#include "platform/live_registry.h"
#include "platform/math.h"

#include <vector>

namespace pawvane {

class UIRoot : public Component {
public:
    static constexpr int kVirtualWidth = 720;
    static constexpr int kVirtualHeight = 1280;

    int manualWidth = kVirtualWidth;
    int manualHeight = kVirtualHeight;

    // The window size in window pixels, as the engine's input reports it.
    Vector2 screenSize() const;
    // Virtual pixels per window pixel.
    float pixelSizeAdjustment() const;
    // Window pixels (the input's: origin bottom-left, y up) to virtual pixels (origin at the
    // centre, y up), and back.
    Vector2 ScreenToVirtual(Vector2 screen) const;
    Vector2 VirtualToScreen(Vector2 point) const;

    // The enabled roots of an engine, in the order they were enabled.
    static void RootsOf(const Engine& engine, std::vector<UIRoot*>& out);
    // The first of them, or nullptr. Every root maps the same window, so its mapping serves for
    // all; finding it builds no list, which matters to hit tests run on each pointer move.
    static UIRoot* FirstOf(const Engine& engine);

protected:
    void OnEnable() override { LiveRegistry<UIRoot>::Add(*this); }
    void OnDisable() override { LiveRegistry<UIRoot>::Remove(*this); }

private:
    friend class LiveRegistry<UIRoot>;
    size_t registryIndex_ = LiveRegistry<UIRoot>::kNotListed;
};

} // namespace pawvane
