/*
 * Finds the two font files, opens them on demand through SDL2_ttf and HarfBuzz, and measures and
 * places text glyph by glyph. The constructor opens one probe font per face, and these decide
 * which face draws a code point. ForEachRun cuts a line by that choice, Shape sends each run
 * through a HarfBuzz font and collects pen positions in placed_, and Extent widens the result by
 * the ink that Ink caches. An empty cjkPath_ is the shared sign that CJK is off: Available then
 * turns requests for Cjk into Latin before a cache is keyed.
 */
#include "font_set.h"

#include "platform/log.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <stdexcept>

#include <SDL_ttf.h>

namespace pawvane::render {
namespace {

constexpr int kProbeSize = 32;

// Every code point keeps a glyph of its own, which SDL2_ttf can print by itself.
constexpr hb_feature_t kNoLigatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, 0, UINT_MAX},
    {HB_TAG('c', 'l', 'i', 'g'), 0, 0, UINT_MAX},
    {HB_TAG('r', 'l', 'i', 'g'), 0, 0, UINT_MAX},
};

// Returns a reference the caller must release with hb_face_destroy, or null when the file cannot
// be read. The index picks one face of a collection file.
hb_face_t* OpenShapeFace(const std::filesystem::path& file, int index) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.string().c_str());
    if (!blob) return nullptr;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob); // the face keeps its own reference
    return face;
}

std::optional<std::filesystem::path> FromFontconfig(const char* family, const char* fileName) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return std::nullopt;
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::filesystem::path> found;
    FcChar8* file = nullptr;
    // fontconfig always answers something; only the file we asked for will do.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the match pattern, so it is copied into a path before
        // FcPatternDestroy frees it.
        const std::filesystem::path p(reinterpret_cast<const char*>(file));
        if (p.filename() == fileName) found = p;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

// With PAWVANE_FONT_DIR set, that folder comes first, then the fixed folders, and fontconfig is
// asked last. Without it fontconfig is asked first. Folders are not searched recursively: the file
// must lie directly in one of them.
std::optional<std::filesystem::path> FontSet::Find(const char* family, const char* fileName) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("PAWVANE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    if (dirs.empty())
        if (auto p = FromFontconfig(family, fileName)) return p;
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto",
                          "/usr/share/fonts/truetype/noto", "/usr/share/fonts"})
        dirs.emplace_back(d);
    // With an error code, exists() answers false for a folder it cannot read instead of throwing,
    // and the search goes on.
    std::error_code ec;
    for (const auto& d : dirs)
        if (std::filesystem::exists(d / fileName, ec)) return d / fileName;
    return FromFontconfig(family, fileName);
}

// The enum's value doubles as the face's index inside the .ttc collection. Latin must open or
// construction throws; a failed CJK open leaves a working set.
FontSet::FontSet(CjkFace cjk) : cjkIndex_(static_cast<int>(cjk)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    const auto latin = Find("DejaVu Sans", "DejaVuSans.ttf");
    if (!latin)
        throw std::runtime_error("no DejaVuSans.ttf for Latin and Cyrillic text: install Debian's "
                                 "fonts-dejavu-core (or point PAWVANE_FONT_DIR at the file)");
    latinPath_ = *latin;
    probeLatin_ = TTF_OpenFont(latinPath_.string().c_str(), kProbeSize);
    if (!probeLatin_)
        throw std::runtime_error("cannot open " + latinPath_.string() + ": " + TTF_GetError());
    shapeLatin_ = OpenShapeFace(latinPath_, 0);
    buffer_ = hb_buffer_create();
    if (const auto c = Find("Noto Sans CJK JP", "NotoSansCJK-Regular.ttc")) OpenCjkProbe(*c);
    if (!probeCjk_)
        PV_LOG_WARN("no NotoSansCJK-Regular.ttc: Korean, Japanese and Chinese text will show "
                    "boxes (install Debian's fonts-noto-cjk)");
}

// Sets the probe, the path and the HarfBuzz face together, so they agree on whether CJK is
// available. It does not close the previous probe font: SetCjkFace does that before calling.
void FontSet::OpenCjkProbe(const std::filesystem::path& file) {
    probeCjk_ = TTF_OpenFontIndex(file.string().c_str(), kProbeSize, cjkIndex_);
    cjkPath_ = probeCjk_ ? file : std::filesystem::path();
    if (shapeCjk_) hb_face_destroy(shapeCjk_);
    shapeCjk_ = probeCjk_ ? OpenShapeFace(file, cjkIndex_) : nullptr;
}

// The caches are keyed by FontFace and size, not by collection index, so entries of the old face
// would be handed out for the new one unless they are dropped here. Font pointers obtained earlier
// from Get for Cjk are dead after this.
void FontSet::SetCjkFace(CjkFace face) {
    const int index = static_cast<int>(face);
    if (index == cjkIndex_) return;
    cjkIndex_ = index;
    if (cjkPath_.empty()) return; // no CJK font: nothing to reopen
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (std::get<0>(it->first) != FontFace::Cjk) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second);
        it = fonts_.erase(it);
    }
    for (auto it = shapers_.begin(); it != shapers_.end();) {
        if (it->first.first != FontFace::Cjk) {
            ++it;
            continue;
        }
        hb_font_destroy(it->second);
        it = shapers_.erase(it);
    }
    ink_.Clear(); // the CJK ink is the old face's; the Latin ink is found again as it is asked
    TTF_CloseFont(probeCjk_);
    // A copy, because a failed open empties cjkPath_ and the warning below still needs the name.
    // After such a failure later calls only store the index.
    const std::filesystem::path file = cjkPath_;
    OpenCjkProbe(file);
    if (!probeCjk_)
        PV_LOG_WARN("cannot open face %d of %s: CJK text will show boxes", index,
                    file.string().c_str());
}

FontSet::~FontSet() {
    // Get stores only fonts that opened, so no entry needs a null check.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (probeLatin_) TTF_CloseFont(probeLatin_);
    if (probeCjk_) TTF_CloseFont(probeCjk_);
    for (auto& [key, font] : shapers_)
        hb_font_destroy(font);
    if (shapeLatin_) hb_face_destroy(shapeLatin_);
    if (shapeCjk_) hb_face_destroy(shapeCjk_);
    if (buffer_) hb_buffer_destroy(buffer_);
}

// The set keeps ownership of the font. A failed open is not cached, so the next request tries, and
// logs, again. The outline is part of the key because it is a setting of the font object itself.
TTF_Font* FontSet::Get(FontFace face, int pixelSize, int outline) {
    face = Available(face);
    const auto key = std::make_tuple(face, pixelSize, outline);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = face == FontFace::Latin
                      ? TTF_OpenFont(latinPath_.string().c_str(), pixelSize)
                      : TTF_OpenFontIndex(cjkPath_.string().c_str(), pixelSize, cjkIndex_);
    if (!f) {
        PV_LOG_ERROR("cannot open the font at %d px: %s", pixelSize, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_.emplace(key, f);
    return f;
}

bool FontSet::Provides(FontFace face, uint32_t cp) const {
    TTF_Font* f = face == FontFace::Latin ? probeLatin_ : probeCjk_;
    return f && TTF_GlyphIsProvided32(f, cp);
}

// A space takes the face of the run it stands in: two Hangul words with a space between stay one
// Cjk run, where asking DejaVu first would cut them into three.
FontFace FontSet::FaceFor(uint32_t cp, FontFace current) const {
    if (cp == ' ' || cp == '\n') return current;
    return !Provides(FontFace::Latin, cp) && Provides(FontFace::Cjk, cp) ? FontFace::Cjk
                                                                         : FontFace::Latin;
}

std::vector<TextRun> FontSet::SplitRuns(std::string_view s) const {
    std::vector<TextRun> runs;
    ForEachRun(s, [&](std::string_view run, FontFace face) {
        runs.push_back({std::string(run), face});
    });
    return runs;
}

// Lists code points in text order and keeps repeats. Line breaks and tabs are skipped because they
// are not expected to have a glyph.
std::vector<uint32_t> FontSet::MissingGlyphs(std::string_view s) const {
    std::vector<uint32_t> missing;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = DecodeUtf8(s, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!Provides(FontFace::Latin, cp) && !Provides(FontFace::Cjk, cp)) missing.push_back(cp);
    }
    return missing;
}

// The key's fields cannot overlap: a code point fits in 21 bits, and the size is masked to 16,
// which ends just below the face at bit 37.
GlyphInk FontSet::Ink(FontFace face, int pixelSize, uint32_t cp) {
    face = Available(face);
    const uint64_t key =
        cp | static_cast<uint64_t>(pixelSize & 0xFFFF) << 21 | static_cast<uint64_t>(face) << 37;
    if (const GlyphInk* known = ink_.Find(key)) return *known;
    GlyphInk ink;
    int minY = 0, maxY = 0, advance = 0;
    if (TTF_Font* f = Get(face, pixelSize))
        TTF_GlyphMetrics32(f, cp, &ink.left, &ink.right, &minY, &maxY, &advance);
    // Find has just missed, so a refusal can only mean full: 8192 slots take 6144 entries, three
    // quarters. After Clear the second Add succeeds.
    if (!ink_.Add(key, ink)) { // full: start over rather than grow
        ink_.Clear();
        ink_.Add(key, ink);
    }
    return ink;
}

hb_font_t* FontSet::Shaper(FontFace face, int pixelSize) {
    face = Available(face);
    const auto key = std::make_pair(face, pixelSize);
    if (const auto it = shapers_.find(key); it != shapers_.end()) return it->second;
    hb_face_t* file = face == FontFace::Latin ? shapeLatin_ : shapeCjk_;
    if (!file) return nullptr;
    // SDL2_ttf's fonts are sized in points at 72 dpi: 1/64 pixels per unit of the scale.
    hb_font_t* font = hb_font_create(file);
    // At 24 px the scale is 1536, so an advance of one em comes back as 1536 units, which is 24
    // pixels.
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    hb_font_set_ppem(font, static_cast<unsigned>(pixelSize), static_cast<unsigned>(pixelSize));
    shapers_.emplace(key, font);
    return font;
}

ShapedLine FontSet::Shape(std::string_view line, int pixelSize) {
    placed_.clear();
    int32_t pen = 0; // 1/64 pixels
    ForEachRun(line, [&](std::string_view run, FontFace face) {
        hb_font_t* font = Shaper(face, pixelSize);
        // A run without a shaper adds neither glyphs nor width.
        if (!font) return;
        // As SDL2_ttf shapes: left to right, no script (so only the kerning every script shares).
        hb_buffer_clear_contents(buffer_);
        // Clearing the buffer also resets its direction and script, so both are set again for each
        // run.
        hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, HB_SCRIPT_UNKNOWN);
        const int length = static_cast<int>(run.size());
        hb_buffer_add_utf8(buffer_, run.data(), length, 0, length);
        hb_shape(font, buffer_, kNoLigatures, std::size(kNoLigatures));
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        for (unsigned g = 0; g < count; ++g) {
            // A code point shaped into several glyphs is printed once, at its first glyph.
            if (g == 0 || info[g].cluster != info[g - 1].cluster) {
                // Clusters are byte offsets into the run, since the text was added from offset 0.
                // The copy is needed because DecodeUtf8 moves the offset forward.
                size_t at = info[g].cluster;
                // The pen stays in 1/64 pixels and only each glyph's position is rounded down, so
                // errors do not add up: advances of 100 units put pens at 0, 100, 200 and 300,
                // printed at 0, 1, 3 and 4.
                placed_.push_back({DecodeUtf8(run, at), face, (pen + pos[g].x_offset) >> 6});
            }
            pen += pos[g].x_advance;
        }
    });
    return {placed_, pen >> 6};
}

// Starts from the span 0 to line.end, so trailing spaces count, then stretches it for ink outside.
// With an end of 40, a first glyph reaching to -2 and a last one to 43, the width is 45 and the
// start 2.
LineExtent FontSet::Extent(const ShapedLine& line, int pixelSize) {
    int lo = 0, hi = line.end;
    for (const PlacedGlyph& g : line.glyphs) {
        const GlyphInk ink = Ink(g.face, pixelSize, g.cp);
        lo = std::min(lo, g.x + ink.left);
        hi = std::max(hi, g.x + ink.right);
    }
    return {hi - lo, -lo};
}

// Takes both faces whatever the text holds, so line spacing does not change when CJK appears in
// it. Without a CJK font both rounds get the Latin font; 0 means neither opened.
int FontSet::LineSkip(int pixelSize) {
    int skip = 0;
    for (FontFace face : {FontFace::Latin, FontFace::Cjk})
        if (TTF_Font* f = Get(face, pixelSize)) skip = std::max(skip, TTF_FontLineSkip(f));
    return skip;
}

// Takes the larger ascent for the same reason, so lines of either script share a baseline.
int FontSet::Ascent(int pixelSize) {
    int ascent = 0;
    for (FontFace face : {FontFace::Latin, FontFace::Cjk})
        if (TTF_Font* f = Get(face, pixelSize)) ascent = std::max(ascent, TTF_FontAscent(f));
    return ascent;
}

} // namespace pawvane::render
