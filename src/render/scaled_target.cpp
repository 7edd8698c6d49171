/*
 * Keeps one set of GL objects between frames and carries a drawn view from them to the window. A
 * frame calls Bind, draws, then calls StretchTo, which reads the colour texture and the size that
 * Bind left behind. Depth test, blending and face culling stay off after the stretch, so whatever
 * draws next has to set its own.
 */
#include "scaled_target.h"

#include "platform/log.h"

namespace pawvane::render {

ScaledTarget::~ScaledTarget() {
    Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// Zeroing the names makes a second call harmless and makes the next Bind build everything again.
void ScaledTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

Viewport ScaledTarget::Bind(int width, int height) {
    if (width != width_ || height != height_ || !framebuffer_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // An incomplete framebuffer is only logged. The size is still recorded below, so the
        // warning comes once per size, not every frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            PV_LOG_WARN("render: the scaled 3D view's framebuffer (%dx%d) is incomplete", width,
                        height);
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return {0, 0, width, height};
}

void ScaledTarget::StretchTo(const Viewport& to) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!stretch_) {
        stretch_ = std::make_unique<ShaderProgram>(StretchShader());
        stretch_->Use();
        glUniform1i(stretch_->Uniform("uPicture"), 0);
        glGenVertexArrays(1, &vertexArray_);
    }
    glViewport(to.x, to.y, to.width, to.height);
    // When stretching, Renderer clears no depth in the window, so a depth test here would compare
    // with stale values.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stretch_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // At exactly twice the size each pixel becomes a whole 2 x 2 block: nearest is exact there
    // and costs a software rasteriser a quarter of the texel reads. Any other scale filters.
    const bool doubled = to.width == 2 * width_ && to.height == 2 * height_;
    // A 1280 x 720 view at half scale is 640 x 360 and doubles exactly. A width of 1281 rounds to
    // 641, and 1282 is not 1281, so it filters.
    const GLint filter = doubled ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Not left bound: the next frame draws into it.
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace pawvane::render
