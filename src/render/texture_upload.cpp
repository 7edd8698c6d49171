/*
 * Multiplies a copy of the image's colours by their alpha and uploads the result as a new texture.
 */
#include "texture_upload.h"

#include <vector>

namespace pawvane::render {

GLuint UploadPremultiplied(const Image& image) {
    std::vector<Rgba8> premultiplied = image.pixels();
    for (Rgba8& p : premultiplied) {
        // Adding 127 rounds to nearest: 150 at alpha 100 gives 15127 / 255 = 59, where plain
        // division gives 58.
        auto mul = [&](uint8_t c) { return static_cast<uint8_t>((c * p.a + 127) / 255); };
        p = {mul(p.r), mul(p.g), mul(p.b), p.a};
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, premultiplied.data());
    // No mipmaps are uploaded, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace pawvane::render
