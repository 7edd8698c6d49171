/*
 * Holds pictures as straight-alpha RGBA rows from the top and moves them between memory, the GL
 * framebuffer and PNG files. Drawing and cropping check their bounds, so a shape or rectangle may
 * run over the edge. Both readers size the image first and then copy it row by row, because GL
 * delivers rows from the bottom and an SDL surface may pad its rows.
 */
#include "image.h"

#include "gl.h"
#include "platform/log.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace pawvane::render {

Rgba8 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

Image Image::Region(int x, int y, int width, int height) const {
    // The rectangle may stick out of this image: at() fills the part outside with transparent
    // black, so x = -1 gives an empty first column.
    Image out(width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            out.set(col, row, at(x + col, y + row));
    return out;
}

void Image::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = mathf::Clamp01(c.a * coverage);
    if (a <= 0) return;
    Rgba8& d =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // "Over" with straight alpha: the atlas is sampled with straight-alpha blending too.
    const float da = static_cast<float>(d.a) / 255.0f;
    // Half-covered white on opaque black gives outA = 1 and channels of 128. On a transparent
    // pixel da is 0, so the source colour is stored undimmed and only alpha carries the coverage.
    const float outA = a + da * (1 - a);
    auto channel = [&](float src, uint8_t dst) {
        // Dividing by outA turns the weighted sum back into straight alpha; the floor keeps a tiny
        // outA from blowing up the quotient.
        const float v =
            (src * a + static_cast<float>(dst) / 255.0f * da * (1 - a)) / std::max(outA, 1e-6f);
        return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f));
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b),
         static_cast<uint8_t>(std::lround(outA * 255.0f))};
}

Image Image::ReadFramebuffer(int width, int height) {
    Image img(width, height);
    if (img.empty()) return img;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Rgba8> raw(img.pixels_.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const auto row = static_cast<size_t>(width);
    // GL's first row is the bottom one: at height 3, row 0 is copied from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&img.pixels_[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(height - 1 - y) * row], row * sizeof(Rgba8));
    // What the window shows is opaque whatever alpha the blending left in the framebuffer: a
    // screenshot that kept it would show the viewer's background through the sky.
    for (Rgba8& p : img.pixels_)
        p.a = 255;
    return img;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    if (empty()) return false;
    // The surface borrows pixels_ instead of copying them, so the vector must not be resized
    // before SDL_FreeSurface, which leaves the borrowed memory alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        PV_LOG_ERROR("cannot wrap the image for saving: %s", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) PV_LOG_ERROR("cannot write '%s': %s", file.string().c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the byte order r, g, b, a on any machine, which is the layout of Rgba8 and lets
    // the rows be copied raw.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Image img(rgba->w, rgba->h);
    const auto row = static_cast<size_t>(rgba->w) * sizeof(Rgba8);
    // The surface steps by pitch, which can exceed width * 4, so one copy of the whole block could
    // skew the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.pixels_[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)],
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    row);
    SDL_FreeSurface(rgba);
    if (img.empty()) {
        if (error) *error = "the picture has no pixels";
        return std::nullopt;
    }
    return img;
}

} // namespace pawvane::render
