// An RGBA image in memory, rows from the top: what a screenshot reads back and what the sprite
// atlas generator draws into, and the pictures of UI textures. PNG files are read and written with
// SDL2_image.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pawvane::render {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(Size(width, height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // Checked: a pixel outside reads as transparent black and is not written.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    // Blends c over the pixel by c's alpha times `coverage` (0..1).
    void Blend(int x, int y, Color c, float coverage);
    // A copy of the rectangle at (x, y) (from the top-left), `width` x `height`.
    Image Region(int x, int y, int width, int height) const;
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    std::vector<Rgba8>& pixels() { return pixels_; }

    // The colour of the GL back buffer (the bound read framebuffer), `width` x `height` from the
    // bottom-left, turned so that rows run from the top.
    static Image ReadFramebuffer(int width, int height);
    // Writes a PNG; false (and a log line) when it cannot.
    bool SavePng(const std::filesystem::path& file) const;
    // Reads a PNG (or any picture SDL2_image reads) as RGBA; nullopt, with the reason in `error`,
    // when the file is missing, unreadable or empty.
    static std::optional<Image> LoadPng(const std::filesystem::path& file,
                                        std::string* error = nullptr);

private:
    static size_t Size(int w, int h) {
        return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
    }
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

} // namespace pawvane::render
