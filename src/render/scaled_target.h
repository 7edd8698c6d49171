// An offscreen framebuffer (colour and depth) that the 3D view is drawn into at a share of the
// window's pixels, then stretched onto its place on the screen: a lower graphics preset draws
// fewer pixels (the most of a frame's cost on a software rasteriser or a phone's GPU) while the
// UI over it stays sharp at the window's own resolution.
#pragma once

#include "gl.h"
#include "letterbox.h"

namespace pawvane::render {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Binds a framebuffer of `width` x `height` for drawing, made again when the size changed.
    // Returns its viewport.
    Viewport Bind(int width, int height);
    // Stretches what was drawn onto `to` of the window's framebuffer (bound afterwards).
    void StretchTo(const Viewport& to) const;

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace pawvane::render
