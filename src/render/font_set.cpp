/*
 * This finds one font file for Latin and one for CJK text, decides which of them draws each
 * character, and opens them at the sizes asked for. A probe font of each file answers coverage
 * questions, while Get opens the fonts for drawing and measuring on demand and caches them by
 * face, size and outline. Text is split into runs of one face, and widths are summed over those
 * runs. The Latin file is required and the constructor throws without it; without the CJK file,
 * Get falls back to Latin.
 */
#include "font_set.h"

#include "platform/log.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <stdexcept>

#include <SDL_ttf.h>

namespace pawvane::render {
namespace {

// Coverage does not depend on the size, so the probes need just one.
constexpr int kProbeSize = 32;

std::optional<std::filesystem::path> FromFontconfig(const char* family, const char* fileName) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::filesystem::path> found;
    FcChar8* file = nullptr;
    // fontconfig always answers something; only the file we asked for will do.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to match, so the path copies it before the pattern is destroyed.
        const std::filesystem::path p(reinterpret_cast<const char*>(file));
        if (p.filename() == fileName) found = p;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

// PAWVANE_FONT_DIR, when set and not empty, is searched first, then the fixed folders and
// fontconfig last. Otherwise fontconfig is asked first. Folders are not searched recursively.
std::optional<std::filesystem::path> FontSet::Find(const char* family, const char* fileName) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("PAWVANE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    if (dirs.empty())
        if (auto p = FromFontconfig(family, fileName)) return p;
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto",
                          "/usr/share/fonts/truetype/noto", "/usr/share/fonts"})
        dirs.emplace_back(d);
    std::error_code ec;
    // The error_code overload makes an unreadable folder count as a miss instead of throwing.
    for (const auto& d : dirs)
        if (std::filesystem::exists(d / fileName, ec)) return d / fileName;
    return FromFontconfig(family, fileName);
}

// The CjkFace value doubles as the index of the face inside the .ttc collection.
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
    if (const auto c = Find("Noto Sans CJK JP", "NotoSansCJK-Regular.ttc")) OpenCjkProbe(*c);
    if (!probeCjk_)
        PV_LOG_WARN("no NotoSansCJK-Regular.ttc: Korean, Japanese and Chinese text will show "
                    "boxes (install Debian's fonts-noto-cjk)");
}

void FontSet::OpenCjkProbe(const std::filesystem::path& file) {
    probeCjk_ = TTF_OpenFontIndex(file.string().c_str(), kProbeSize, cjkIndex_);
    // Keeps the rule the other methods rely on: cjkPath_ is non-empty exactly while the CJK probe
    // is open.
    cjkPath_ = probeCjk_ ? file : std::filesystem::path();
}

// Switches the CJK face. This closes every cached CJK font, so pointers Get returned for them must
// not be used afterwards; Latin fonts stay open.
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
    TTF_CloseFont(probeCjk_);
    // A copy, because OpenCjkProbe clears cjkPath_ on failure and the warning below still needs
    // the name.
    const std::filesystem::path file = cjkPath_;
    OpenCjkProbe(file);
    if (!probeCjk_)
        PV_LOG_WARN("cannot open face %d of %s: CJK text will show boxes", index,
                    file.string().c_str());
}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (probeLatin_) TTF_CloseFont(probeLatin_);
    if (probeCjk_) TTF_CloseFont(probeCjk_);
}

TTF_Font* FontSet::Get(FontFace face, int pixelSize, int outline) {
    // Changed before the key is made, so fallback requests share the cached Latin fonts instead of
    // opening them twice.
    if (face == FontFace::Cjk && cjkPath_.empty()) face = FontFace::Latin;
    // The outline is a setting of the opened font itself, so each width needs a font of its own.
    const auto key = std::make_tuple(face, pixelSize, outline);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = face == FontFace::Latin
                      ? TTF_OpenFont(latinPath_.string().c_str(), pixelSize)
                      : TTF_OpenFontIndex(cjkPath_.string().c_str(), pixelSize, cjkIndex_);
    if (!f) {
        PV_LOG_ERROR("cannot open the font at %d px: %s", pixelSize, TTF_GetError());
        // Failures are not cached: the next request tries again.
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_.emplace(key, f);
    // The cache keeps ownership; callers must not close the font.
    return f;
}

bool FontSet::Provides(FontFace face, uint32_t cp) const {
    TTF_Font* f = face == FontFace::Latin ? probeLatin_ : probeCjk_;
    return f && TTF_GlyphIsProvided32(f, cp);
}

FontFace FontSet::FaceFor(uint32_t cp, FontFace current) const {
    // Blanks stay in the current run, so two Korean words with a space between them form one run
    // and not three.
    if (cp == ' ' || cp == '\n') return current;
    // Latin wins when both faces have the character, and also when neither does.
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

std::vector<uint32_t> FontSet::MissingGlyphs(std::string_view s) const {
    // DecodeUtf8 moves i forward by at least one byte even on malformed input, so the loop ends.
    std::vector<uint32_t> missing;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = DecodeUtf8(s, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        // Kept in text order, with a repeated character listed once per occurrence.
        if (!Provides(FontFace::Latin, cp) && !Provides(FontFace::Cjk, cp)) missing.push_back(cp);
    }
    return missing;
}

int FontSet::LineWidth(std::string_view line, int pixelSize) {
    int width = 0;
    ForEachRun(line, [&](std::string_view run, FontFace face) {
        // SDL_ttf needs a terminated string, which a view into the line is not; the member buffer
        // saves an allocation per run.
        scratch_.assign(run);
        int w = 0, h = 0;
        // A run that cannot be opened or measured adds no width.
        if (TTF_Font* f = Get(face, pixelSize); f && TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0)
            width += w;
    });
    return width;
}

// Takes the larger value of both faces whatever the text holds, so lines keep the same spacing
// when the scripts mix. The result is 0 if neither font opens.
int FontSet::LineSkip(int pixelSize) {
    int skip = 0;
    for (FontFace face : {FontFace::Latin, FontFace::Cjk})
        if (TTF_Font* f = Get(face, pixelSize)) skip = std::max(skip, TTF_FontLineSkip(f));
    return skip;
}

// The larger ascent of the two faces gives runs of either face room above a common baseline.
int FontSet::Ascent(int pixelSize) {
    int ascent = 0;
    for (FontFace face : {FontFace::Latin, FontFace::Cjk})
        if (TTF_Font* f = Get(face, pixelSize)) ascent = std::max(ascent, TTF_FontAscent(f));
    return ascent;
}

} // namespace pawvane::render
