// Printed texts, cached in one single-channel texture (coverage), so that every label of a frame
// draws from the same texture as one batch. A text is printed once per (text, pixel size,
// outline, alignment) and kept until the atlas fills up; then the atlas starts over (the frame
// that fills it draws what it has first).
//
// Lines are cut at '\n', each line into font runs (FontSet::SplitRuns) that are drawn one after
// the other on a shared baseline.
#pragma once

#include "font_set.h"
#include "gl.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pawvane::render {

struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage; // rows from the top
};

class TextAtlas {
public:
    static constexpr int kSize = 2048;

    struct Entry {
        int x = 0, y = 0, width = 0, height = 0; // texels, from the top-left
    };

    // Needs a current GL context.
    explicit TextAtlas(FontSet& fonts);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // The text printed at pixelSize (white coverage, `outline` pixels of outline when > 0;
    // `align` 0 left, 1 centre, 2 right, for lines of different widths). Null when the atlas
    // is full (Clear, then ask again) or the text prints nothing.
    const Entry* Get(const std::string& text, int pixelSize, int outline, int align,
                     int lineSpacing);
    void Clear();
    GLuint texture() const { return texture_; }
    size_t cachedCount() const { return cache_.size(); }

    // Prints without caching (for tests and measuring).
    static TextBitmap Print(FontSet& fonts, std::string_view text, int pixelSize, int outline,
                            int align, int lineSpacing);

private:
    FontSet& fonts_;
    GLuint texture_ = 0;
    int cursorX_ = 0, cursorY_ = 0, shelf_ = 0;
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;
};

} // namespace pawvane::render
