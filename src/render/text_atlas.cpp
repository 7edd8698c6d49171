#include "text_atlas.h"

#include <algorithm>

#include <SDL_ttf.h>

namespace pawvane::render {
namespace {

constexpr int kPad = 1;

uint64_t GlyphKey(FontFace face, uint32_t cp, int pixelSize, int outline) {
    return cp | static_cast<uint64_t>(pixelSize & 0xFFFF) << 21 |
           static_cast<uint64_t>(outline & 0xFF) << 37 | static_cast<uint64_t>(face) << 45;
}

// Prints one glyph, cropped to its ink: `coverage` gets its rows, the result its size and where
// it sits from the pen (x, y the caller's). A glyph without ink (a space) comes back 0 wide.
TextAtlas::Glyph PrintGlyph(FontSet& fonts, FontFace face, uint32_t cp, int pixelSize, int outline,
                            std::vector<uint8_t>& coverage) {
    TextAtlas::Glyph g;
    TTF_Font* plain = fonts.Get(face, pixelSize);
    TTF_Font* font = outline > 0 ? fonts.Get(face, pixelSize, outline) : plain;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!plain || !font || TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return g;
    SDL_Surface* printed = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!printed) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(printed, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(printed);
    if (!argb) return g;
    SDL_LockSurface(argb);
    auto alpha = [&](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) +
                         static_cast<size_t>(x)] = alpha(x0 + x, y0 + y);
        // Where SDL2_ttf puts the pen and the baseline in a one-glyph print: the pen moves right
        // of a glyph that reaches left of it, the baseline down under one that is taller than
        // the font's ascent, and an outline adds its width on every side. The metrics of an
        // outlined font count the outline twice in maxX and maxY.
        const int ascent = TTF_FontAscent(plain);
        const int glyphTop = maxY - 2 * outline;
        const int penColumn = std::max(0, -minX) + outline;
        const int baselineRow = std::max(0, glyphTop - ascent) + outline + ascent;
        g.left = x0 - penColumn;
        g.top = y0 - baselineRow;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return g;
}

} // namespace

TextAtlas::TextAtlas(FontSet& fonts) : fonts_(fonts) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Room for the largest glyph of the game's texts (a title's, outlined), so that printing
    // one later does not grow it.
    upload_.reserve(size_t{384} * 384);
    Clear();
}

TextAtlas::~TextAtlas() {
    glDeleteTextures(1, &texture_);
}

void TextAtlas::Clear() {
    glyphs_.Clear();
    cursorX_ = cursorY_ = kPad;
    shelf_ = 0;
}

void TextAtlas::LayOut(FontSet& fonts, std::string_view text, int px, int align, int lineSpacing,
                       TextLayout& out) {
    out.glyphs.clear();
    out.lines_.clear();
    out.width = out.height = 0;
    const int skip = fonts.LineSkip(px) + lineSpacing;
    int baseline = fonts.Ascent(px);
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        const ShapedLine line = fonts.Shape(text.substr(start, i - start), px);
        const LineExtent e = fonts.Extent(line, px);
        for (const PlacedGlyph& g : line.glyphs)
            out.glyphs.push_back({g.face, g.cp, e.start + g.x, baseline});
        out.lines_.push_back({out.glyphs.size(), e.width});
        out.width = std::max(out.width, e.width);
        baseline += skip;
        start = i + 1;
    }
    if (out.width <= 0) {
        out.glyphs.clear();
        out.width = 0;
        return;
    }
    out.height = skip * static_cast<int>(out.lines_.size()) - lineSpacing;
    if (align == 0) return;
    size_t first = 0;
    for (const TextLayout::Line& line : out.lines_) {
        const int free = out.width - line.width;
        const int shift = align == 1 ? free / 2 : free;
        for (size_t g = first; g < line.end; ++g)
            out.glyphs[g].x += shift;
        first = line.end;
    }
}

TextBitmap TextAtlas::Print(FontSet& fonts, std::string_view text, int px, int outline, int align,
                            int lineSpacing) {
    TextBitmap bmp;
    TextLayout layout;
    LayOut(fonts, text, px, align, lineSpacing, layout);
    if (layout.width <= 0) return bmp;
    bmp.width = layout.width + 2 * outline;
    bmp.height = layout.height + 2 * outline;
    bmp.coverage.assign(static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.height), 0);
    std::vector<uint8_t> glyph;
    for (const TextLayout::Glyph& at : layout.glyphs) {
        const Glyph g = PrintGlyph(fonts, at.face, at.cp, px, outline, glyph);
        // Glyphs that touch keep the stronger coverage, so neither darkens the other.
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const int tx = outline + at.x + g.left + gx, ty = outline + at.y + g.top + gy;
                if (tx < 0 || tx >= bmp.width || ty < 0 || ty >= bmp.height) continue;
                uint8_t& c = bmp.coverage[static_cast<size_t>(ty) * static_cast<size_t>(bmp.width) +
                                          static_cast<size_t>(tx)];
                c = std::max(c, glyph[static_cast<size_t>(gy) * static_cast<size_t>(g.width) +
                                      static_cast<size_t>(gx)]);
            }
    }
    return bmp;
}

const TextAtlas::Glyph* TextAtlas::Find(FontFace face, uint32_t cp, int px, int outline) {
    const uint64_t key = GlyphKey(face, cp, px, outline);
    if (const Glyph* known = glyphs_.Find(key)) return known;
    Glyph g = PrintGlyph(fonts_, face, cp, px, outline, upload_);
    if (g.width > 0) {
        // Glyphs larger than the atlas are cut; no label of the game comes near it.
        const int rowLength = g.width;
        g.width = std::min(g.width, kSize - 2 * kPad);
        g.height = std::min(g.height, kSize - 2 * kPad);
        if (cursorX_ + g.width + kPad > kSize) {
            cursorX_ = kPad;
            cursorY_ += shelf_ + kPad;
            shelf_ = 0;
        }
        if (cursorY_ + g.height + kPad > kSize) return nullptr;
        g.x = cursorX_;
        g.y = cursorY_;
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE,
                        upload_.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        cursorX_ += g.width + kPad;
        shelf_ = std::max(shelf_, g.height);
    }
    return glyphs_.Add(key, g); // null when the table is full: the atlas then starts over
}

} // namespace pawvane::render
