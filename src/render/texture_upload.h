// An RGBA image as a GL texture, premultiplied (the UI and the picture billboards blend and
// filter premultiplied colour, which keeps the transparent edges of filtered pictures from
// darkening), linearly filtered and clamped at its edges.
#pragma once

#include "gl.h"
#include "image.h"

namespace pawvane::render {

// Needs a current GL context. The caller owns the texture (glDeleteTextures).
GLuint UploadPremultiplied(const Image& image);

} // namespace pawvane::render
