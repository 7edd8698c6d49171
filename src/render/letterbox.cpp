/*
 * Fits the virtual screen into a window and maps pointer positions back through the same scale and
 * offsets. Sizes below 1 are raised to 1, which keeps scale_ above zero for the divisions in
 * WindowToVirtual.
 */
#include "letterbox.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render {

Letterbox::Letterbox(int windowWidth, int windowHeight) : windowHeight_(std::max(1, windowHeight)) {
    const int w = std::max(1, windowWidth), h = windowHeight_;
    // The tighter axis wins: 450 x 1000 gives min(0.625, 0.78), so the viewport is 450 x 800 with
    // y = 100.
    scale_ =
        std::min(static_cast<float>(w) / kVirtualWidth, static_cast<float>(h) / kVirtualHeight);
    viewport_.width = std::max(1, static_cast<int>(std::lround(kVirtualWidth * scale_)));
    viewport_.height = std::max(1, static_cast<int>(std::lround(kVirtualHeight * scale_)));
    viewport_.x = (w - viewport_.width) / 2;
    viewport_.y = (h - viewport_.height) / 2;
}

Vector2 Letterbox::WindowToVirtual(float windowX, float windowY) const {
    const float fromBottom = static_cast<float>(windowHeight_) - windowY;
    return {(windowX - static_cast<float>(viewport_.x)) / scale_,
            (fromBottom - static_cast<float>(viewport_.y)) / scale_};
}

bool Letterbox::OnScreen(Vector2 p) {
    return p.x >= 0 && p.x <= kVirtualWidth && p.y >= 0 && p.y <= kVirtualHeight;
}

} // namespace pawvane::render
