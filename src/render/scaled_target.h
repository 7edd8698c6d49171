// An offscreen framebuffer (colour and depth) that the 3D view is drawn into at a share of the
// window's pixels, then stretched onto its place on the screen: a lower graphics preset draws
// fewer pixels (the most of a frame's cost on a software rasteriser or a phone's GPU) while the
// UI over it stays sharp at the window's own resolution.
//
// The stretch draws the colour as a texture on one triangle over the viewport. A scaling
// glBlitFramebuffer looks the same, but Mesa's software rasteriser runs it on a slow general
// path: it cost more than the whole 3D view it stretched. At exactly twice the size (the low
// preset's half scale) the pixels are doubled, unfiltered.
#pragma once

#include "gl.h"
#include "letterbox.h"
#include "shader_program.h"

#include <memory>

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
    // Stretches what was drawn onto `to` of the window's framebuffer (bound afterwards, with
    // `to` as its viewport).
    void StretchTo(const Viewport& to);

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0; // colour: a texture; depth: a renderbuffer
    GLuint vertexArray_ = 0;                         // empty: the triangle needs no buffer
    std::unique_ptr<ShaderProgram> stretch_;         // made at the first stretch
    int width_ = 0, height_ = 0;
};

} // namespace pawvane::render
