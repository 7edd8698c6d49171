// The fonts of the UI: DejaVu Sans for Latin and Cyrillic, Noto Sans CJK for Korean, Japanese and
// Chinese (Debian's fonts-dejavu-core and fonts-noto-cjk), found at run time through fontconfig
// or at Debian's paths ($PAWVANE_FONT_DIR is searched first).
//
// SDL2_ttf draws with one font at a time and has no fallback, so a text is cut into runs by
// which font has each glyph (TTF_GlyphIsProvided32): DejaVu when it has the glyph, else Noto
// CJK, else DejaVu again (which then draws its missing-glyph box). Fonts are opened per pixel
// size and outline width on first use and kept, until SetCjkFace changes the CJK face.
//
// Lines are shaped here glyph by glyph (Shape), so that the text atlas can cache single
// glyphs and build any string from them. Each run is shaped by HarfBuzz as SDL2_ttf shapes a
// string it prints (left to right, no script given, the font's own kerning), since SDL2_ttf does
// not hand out its glyph positions; ligatures are left out, so that every code point keeps a
// glyph of its own that SDL2_ttf can print. Ink extents are cached per (face, size, code point).
#pragma once

#include "fixed_hash_map.h"
#include "platform/math.h"
#include "platform/utf8.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace pawvane::render {

enum class FontFace : uint8_t { Latin, Cjk };

// Which face of the Noto CJK collection draws the Han characters (their shapes differ by
// language); Hangul and kana are in every face.
enum class CjkFace : int {
    Japanese = 0,
    Korean = 1,
    SimplifiedChinese = 2,
    TraditionalChinese = 3
};

struct TextRun {
    std::string text; // UTF-8
    FontFace face;
};

// How far a glyph's ink reaches from its pen, in pixels.
struct GlyphInk {
    int left = 0, right = 0;
};

// One glyph of a shaped line.
struct PlacedGlyph {
    uint32_t cp;
    FontFace face;
    int x; // its pen, in whole pixels from the line's pen start
};

struct ShapedLine {
    std::span<const PlacedGlyph> glyphs;
    int end = 0; // the pen after the last glyph, in whole pixels
};

// Where one line's glyphs go: the line is `width` pixels wide (ink included, as SDL2_ttf
// measures it), and its pen starts `start` pixels in (a first glyph that reaches left of its pen).
struct LineExtent {
    int width = 0;
    int start = 0;
};

class FontSet {
public:
    // Throws std::runtime_error naming the package to install when DejaVu Sans is missing; a
    // missing Noto CJK is logged and CJK text then draws as boxes.
    explicit FontSet(CjkFace cjk = CjkFace::Japanese);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // fontconfig's file for the family if its name is `fileName`, else the first of
    // $PAWVANE_FONT_DIR and Debian's folders that holds `fileName`.
    static std::optional<std::filesystem::path> Find(const char* family, const char* fileName);

    // Null only when that face could not be opened (no CJK font).
    TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);
    bool hasCjk() const { return !cjkPath_.empty(); }
    CjkFace cjkFace() const { return static_cast<CjkFace>(cjkIndex_); }
    // Draws CJK text with another face of the collection from now on (the fonts open in the old
    // face are closed; texts printed before keep their old shapes).
    void SetCjkFace(CjkFace face);
    std::vector<TextRun> SplitRuns(std::string_view utf8) const;
    // The same runs as views into the text, without allocating: visit(std::string_view, FontFace).
    template <class F> void ForEachRun(std::string_view s, F&& visit) const {
        size_t runStart = 0;
        FontFace runFace = FontFace::Latin;
        bool open = false;
        for (size_t i = 0; i < s.size();) {
            const size_t start = i;
            const FontFace face = FaceFor(DecodeUtf8(s, i), open ? runFace : FontFace::Latin);
            if (open && face != runFace) {
                visit(s.substr(runStart, start - runStart), runFace);
                runStart = start;
            }
            runFace = face;
            open = true;
        }
        if (open) visit(s.substr(runStart), runFace);
    }
    // Code points of the text that no font has (what would draw as a box).
    std::vector<uint32_t> MissingGlyphs(std::string_view utf8) const;
    // How far the glyph of a code point reaches at pixelSize (zeros where no font opens).
    GlyphInk Ink(FontFace face, int pixelSize, uint32_t cp);
    // The glyphs of one line at pixelSize, placed as SDL2_ttf places them. The view lasts until
    // the next call; nothing is allocated once the longest line has been shaped.
    ShapedLine Shape(std::string_view line, int pixelSize);
    LineExtent Extent(const ShapedLine& line, int pixelSize);
    LineExtent Extent(std::string_view line, int pixelSize) {
        return Extent(Shape(line, pixelSize), pixelSize);
    }
    // Width of one line of text at pixelSize, in pixels.
    int LineWidth(std::string_view line, int pixelSize) { return Extent(line, pixelSize).width; }
    // Distance between baselines at pixelSize: the larger of the two fonts' line skips.
    int LineSkip(int pixelSize);
    int Ascent(int pixelSize);

private:
    void OpenCjkProbe(const std::filesystem::path& file);
    bool Provides(FontFace face, uint32_t cp) const;
    // The font for a code point; spaces and line breaks stay with the run they are in.
    FontFace FaceFor(uint32_t cp, FontFace current) const;
    FontFace Available(FontFace face) const {
        return face == FontFace::Cjk && cjkPath_.empty() ? FontFace::Latin : face;
    }
    hb_font_t* Shaper(FontFace face, int pixelSize);

    std::filesystem::path latinPath_, cjkPath_;
    int cjkIndex_;
    TTF_Font* probeLatin_ = nullptr; // glyph lookups are independent of size: one font each
    TTF_Font* probeCjk_ = nullptr;
    std::map<std::tuple<FontFace, int, int>, TTF_Font*> fonts_;
    // HarfBuzz's faces of the two files and its fonts per (face, pixel size).
    hb_face_t* shapeLatin_ = nullptr;
    hb_face_t* shapeCjk_ = nullptr;
    std::map<std::pair<FontFace, int>, hb_font_t*> shapers_;
    hb_buffer_t* buffer_ = nullptr;
    std::vector<PlacedGlyph> placed_;
    // Key: code point | pixel size << 21 | face << 37. Its slots are allocated once, so that
    // measuring a glyph for the first time in a steady frame does not allocate.
    FixedHashMap<GlyphInk> ink_{8192};
};

} // namespace pawvane::render
