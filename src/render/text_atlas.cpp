/*
 * Prints texts with SDL_ttf into coverage bitmaps on the CPU and packs them in rows into one GL
 * texture. Get() builds a key and looks in the cache; on a miss it calls Print(), finds room at
 * the cursor, uploads the bitmap and remembers its rectangle. When there is no room it returns
 * null, and the caller has to call Clear(), which invalidates all entries handed out before.
 */
#include "text_atlas.h"

#include <algorithm>
#include <charconv>

#include <SDL_ttf.h>

namespace pawvane::render {
namespace {

constexpr int kPad = 1;

// The loop runs one step past the end so that the last line is added too. Empty text gives one
// empty line, and "a\n" gives "a" and an empty line. The views point into `text`, which must
// outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}

// Copies the alpha of a rendered run into the coverage bitmap (taking the maximum, so runs that
// touch do not darken each other).
void Stamp(TextBitmap& out, SDL_Surface* s, int x0, int y0) {
    // The fixed format puts alpha in the top 8 bits of each pixel, where the shift by 24 below
    // expects it. Pixels outside the bitmap are skipped.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        const int ty = y0 + y;
        if (ty < 0 || ty >= out.height) continue;
        for (int x = 0; x < argb->w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= out.width) continue;
            uint8_t& c = out.coverage[static_cast<size_t>(ty) * static_cast<size_t>(out.width) +
                                      static_cast<size_t>(tx)];
            c = std::max(c, static_cast<uint8_t>(row[x] >> 24));
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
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
    Clear();
}

TextAtlas::~TextAtlas() {
    glDeleteTextures(1, &texture_);
}

// Resets only the bookkeeping; the texels stay until new texts overwrite them.
void TextAtlas::Clear() {
    cache_.clear();
    cursorX_ = cursorY_ = kPad;
    shelf_ = 0;
}

TextBitmap TextAtlas::Print(FontSet& fonts, std::string_view text, int px, int outline, int align,
                            int lineSpacing) {
    TextBitmap bmp;
    const auto lines = Lines(text);
    const int skip = fonts.LineSkip(px) + lineSpacing;
    const int ascent = fonts.Ascent(px);
    std::vector<int> widths;
    int widest = 0;
    for (std::string_view line : lines) {
        widths.push_back(fonts.LineWidth(line, px));
        widest = std::max(widest, widths.back());
    }
    if (widest <= 0) return bmp;
    bmp.width = widest + 2 * outline;
    // Spacing counts between lines, not after the last. Three lines with a skip of 20 + 4 take 72
    // - 4 = 68 rows, plus the outline above and below.
    bmp.height = skip * static_cast<int>(lines.size()) - lineSpacing + 2 * outline;
    bmp.coverage.assign(static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.height), 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = align == 1 ? (widest - widths[l]) / 2 : align == 2 ? widest - widths[l] : 0;
        const int baseline = static_cast<int>(l) * skip + ascent;
        for (const TextRun& run : fonts.SplitRuns(lines[l])) {
            TTF_Font* plain = fonts.Get(run.face, px);
            // The plain font gives the advance and the ascent even when the outlined one is drawn,
            // so an outline does not push the runs apart or move the baseline.
            TTF_Font* font = outline > 0 ? fonts.Get(run.face, px, outline) : plain;
            if (!font || !plain) continue;
            int w = 0, h = 0;
            TTF_SizeUTF8(plain, run.text.c_str(), &w, &h);
            // An outlined glyph is `outline` larger on every side: it starts that much earlier.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), white)) {
                Stamp(bmp, s, x, baseline - TTF_FontAscent(plain));
                SDL_FreeSurface(s);
            }
            x += w;
        }
    }
    return bmp;
}

const TextAtlas::Entry* TextAtlas::Get(const std::string& text, int px, int outline, int align,
                                       int lineSpacing) {
    // The key is built in a kept buffer: a steady frame looks texts up without allocating.
    key_.assign(text);
    // The separator keeps text and numbers apart: without it, "Lv1" at size 20 and "Lv" at size
    // 120 would both begin with "Lv120".
    for (const int v : {px, outline, align, lineSpacing}) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        key_ += '\x1f';
        key_.append(digits, end);
    }
    if (const auto it = cache_.find(key_); it != cache_.end()) return &it->second;
    TextBitmap bmp = Print(fonts_, text, px, outline, align, lineSpacing);
    if (bmp.width <= 0 || bmp.height <= 0) return nullptr;
    // Texts larger than the atlas are cut; no label of the game comes near it.
    const int rowLength = bmp.width;
    // The row length stays the full bitmap width, so a cut text still starts each row at the right
    // byte.
    const int width = std::min(bmp.width, kSize - 2 * kPad);
    const int height = std::min(bmp.height, kSize - 2 * kPad);
    if (cursorX_ + width + kPad > kSize) {
        cursorX_ = kPad;
        cursorY_ += shelf_ + kPad;
        shelf_ = 0;
    }
    if (cursorY_ + height + kPad > kSize) return nullptr;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes of any width, while GL expects rows aligned to 4 by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, cursorX_, cursorY_, width, height, GL_RED, GL_UNSIGNED_BYTE,
                    bmp.coverage.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const Entry e{cursorX_, cursorY_, width, height};
    cursorX_ += width + kPad;
    shelf_ = std::max(shelf_, height);
    // References to elements of an unordered_map survive later insertions, so the returned pointer
    // holds until Clear().
    return &cache_.emplace(key_, e).first->second;
}

} // namespace pawvane::render
