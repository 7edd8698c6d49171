// Where the 720 x 1280 virtual screen sits in a window of any size: scaled uniformly to fit,
// centred, with bars on the long side (letterboxing), and the mapping of pointer positions from
// window pixels to virtual pixels.
//
// SDL reports pointer positions in window coordinates (origin top-left, y down), which on a
// high-DPI screen are not drawable pixels; build one Letterbox from the window size for input and
// one from the drawable size for the GL viewport. The game reads positions as the engine's input
// has them: virtual pixels, origin bottom-left, y up.
#pragma once

#include "platform/math.h"

namespace pawvane::render {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // GL convention: origin bottom-left
};

class Letterbox {
public:
    static constexpr float kVirtualWidth = 720;
    static constexpr float kVirtualHeight = 1280;

    Letterbox(int windowWidth, int windowHeight);

    // The rectangle the virtual screen fills, origin bottom-left of the window.
    Viewport viewport() const { return viewport_; }
    // Window pixels per virtual pixel.
    float scale() const { return scale_; }
    // A window position (origin top-left, y down) in virtual pixels (origin bottom-left, y up).
    // Positions in the bars map outside 0..720 x 0..1280.
    Vector2 WindowToVirtual(float windowX, float windowY) const;
    // Whether a virtual position lies on the virtual screen (not in a bar).
    static bool OnScreen(Vector2 virtualPoint);

private:
    int windowHeight_;
    float scale_;
    Viewport viewport_;
};

} // namespace pawvane::render
