// Glyphs, cached in one single-channel texture (coverage), so that every label of a frame draws
// from the same texture as one batch. A glyph is printed once per (face, code point, pixel size,
// outline) and kept until the atlas fills up; then the atlas starts over (the frame that fills it
// draws what it has first). A string is never printed whole: it is laid out from its glyphs
// (LayOut), so a score that changes every frame costs no printing and no allocation once its
// digits are known.
//
// Lines are cut at '\n'; each line is shaped once by FontSet::Shape (font runs, glyphs placed as
// SDL2_ttf places them), lines on baselines LineSkip + lineSpacing apart.
#pragma once

#include "fixed_hash_map.h"
#include "font_set.h"
#include "gl.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pawvane::render {

struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage; // rows from the top
};

// A laid-out text: each glyph's pen on its baseline, in pixels from the top-left of the text's
// box (y down). The caller keeps one and lays texts out into it again and again, so that a
// steady frame does not allocate.
struct TextLayout {
    struct Glyph {
        FontFace face;
        uint32_t cp;
        int x, y;
    };
    std::vector<Glyph> glyphs;
    int width = 0, height = 0; // the box without outline; 0 wide when the text prints nothing

private:
    friend class TextAtlas;
    struct Line {
        size_t end; // one past its last glyph
        int width;
    };
    std::vector<Line> lines_;
};

class TextAtlas {
public:
    static constexpr int kSize = 2048;

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0; // texels, from the top-left; 0 wide: no ink
        int left = 0, top = 0; // the top-left corner from the pen on the baseline (y down)
    };

    // Needs a current GL context.
    explicit TextAtlas(FontSet& fonts);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // The glyph at pixelSize (white coverage, `outline` pixels of outline when > 0), printed on
    // first use. Null when the atlas is full (Clear, then ask again).
    const Glyph* Find(FontFace face, uint32_t cp, int pixelSize, int outline);
    void Clear();
    GLuint texture() const { return texture_; }
    size_t cachedCount() const { return glyphs_.size(); }

    // Lays out a text at pixelSize into `out`; `align` 0 left, 1 centre, 2 right, for lines of
    // different widths.
    static void LayOut(FontSet& fonts, std::string_view text, int pixelSize, int align,
                       int lineSpacing, TextLayout& out);

    // Prints a whole text without caching (for tests and measuring), from the same layout and
    // glyphs as the atlas: the bitmap is `outline` pixels larger than the box on every side.
    static TextBitmap Print(FontSet& fonts, std::string_view text, int pixelSize, int outline,
                            int align, int lineSpacing);

private:
    FontSet& fonts_;
    GLuint texture_ = 0;
    int cursorX_ = 0, cursorY_ = 0, shelf_ = 0;
    // Key: code point | pixel size << 21 | outline << 37 | face << 45. Its slots are allocated
    // once (far more than the texture holds of the game's glyphs), so that printing a glyph in a
    // steady frame does not allocate.
    FixedHashMap<Glyph> glyphs_{16384};
    std::vector<uint8_t> upload_; // a new glyph's coverage, kept to print the next one
};

} // namespace pawvane::render
